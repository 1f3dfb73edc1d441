/*
 * Lets the user edit the alarm schedule, snooze choices and recipients per project on a working
 * copy, _konfig, which is sent only by simpan(). muat() fetches the data and builds the page. A
 * control makes a changed copy of the config and gives it to set(), which marks the page as
 * changed, and _ikuti() then rebuilds the parts that differ. Saving sends a snapshot and ends as
 * saved, rejected or out of date, the last offering a reload. Dialogs and requests are coroutines
 * that can outlast the widgets that began them, so they hold a QPointer and test it before using
 * the widget again.
 */
#include "screens/alarm/pengaturan_alarm_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "models/teks_isian.h"
#include "screens/alarm/pilih_orang_dialog.h"
#include "screens/alarm/uji_alarm_section.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/pengaturan_alarm.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/dialog_jam.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"

namespace lotwise {

namespace pa = pengaturan_alarm;

namespace {

// Fixed start of the subtitle; _perbaruiJudul() adds the last editor's name behind it when the
// config has a change stamp.
const QString kAwalSubjudul = QStringLiteral("Alarm tugas staff & laporan ke Pimpro / Area Manager");

// The label is made without a parent, so the caller must put it in a layout or otherwise take
// ownership.
TeksTema *teks(const QString &s, qreal ukuran, int bobot, WarnaTema warna, int baris = 1)
{
    return new TeksTema(s, GayaTeksTema::dengan(ukuran, bobot, warna, baris));
}

// Hands back the same widget, so a new widget can be created, made transparent and stored in one
// expression.
QWidget *transparan(QWidget *w)
{
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// A time field: the label, the note under it, a clock icon and the time in large type on the
// field fill; a tap opens the time picker.
class FieldJam : public KontrolKlik {
public:
    FieldJam(const QString &nama, QString label, QString catatan, QString nilai,
             std::function<void(const QString &)> berubah)
        : _label(std::move(label))
        , _catatan(std::move(catatan))
        , _nilai(std::move(nilai))
        , _berubah(std::move(berubah))
    {
        setObjectName(nama);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(180);
        setToolTip(_label);
        // Strong focus lets Tab as well as a click reach the field; without it keyPressEvent()
        // would get no keys and the focus ring would not show.
        setFocusPolicy(Qt::StrongFocus);
    }

    // The value is fixed at construction. A picked time shows up because the schedule panel is
    // built again with a new field, not because this one changes.
    const QString &nilai() const { return _nilai; }
    QSize sizeHint() const override { return {240, 92}; }
    QSize minimumSizeHint() const override { return {180, 92}; }

    // Opens the picker at the hour and minute read from _nilai and passes the choice, written back
    // as text, to the callback. Cancelling leaves the config alone.
    QCoro::Task<void> buka()
    {
        // The panel holding this field can be replaced while the picker is open, for instance when
        // a resize switches the narrow layout. The pointer is then null and no member may be read.
        QPointer<FieldJam> hidup(this);
        const auto [j, m] = pa::awalJam(_nilai);
        QCoro::Task<std::optional<QTime>> t = dialogJam(this, _label, j, m);
        const std::optional<QTime> hasil = co_await std::move(t);
        if (!hidup || !hasil)
            co_return;
        // The field is rebuilt by the change: copy the callback first.
        const std::function<void(const QString &)> berubah = _berubah;
        berubah(pa::tulisJam(hasil->hour(), hasil->minute()));
    }

protected:
    // A QCoro task starts at once and runs on after its handle is dropped, so the click handler
    // returns while the picker is still open.
    void diklik() override
    {
        QCoro::Task<void> t = buka();
        Q_UNUSED(t);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            diklik();
        else
            KontrolKlik::keyPressEvent(e);
    }
    // Both focus handlers ask for a repaint because paintEvent() draws the ring from hasFocus().
    void focusInEvent(QFocusEvent *e) override
    {
        KontrolKlik::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        KontrolKlik::focusOutEvent(e);
        update();
    }
    // Draws everything by fixed offsets that fit the 92 pixel height: label from 12 to 34, note
    // from 32 to 50, time from 50 to 84. Changing a font size or the height means changing these
    // rows together.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Tok &t = Tema::aktif().tok();
        // Half a pixel is taken off every side so the antialiased edge stays inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(hover() ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
        p.drawRoundedRect(r, 14, 14);
        // The 1.5 wide pen is centred on its path, so moving the path in by 0.75 puts the ring's
        // outer edge on the edge of the fill.
        if (hasFocus()) {
            p.setPen(QPen(t.aksen, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
        }
        lukisIkonMaterial(p, QRectF(r.left() + 14, r.top() + 14, 20, 20), QStringLiteral("schedule"), t.aksenTeks, 20);
        p.setPen(t.teks);
        // The text starts after a 14 margin, the 20 wide icon and a gap of 10, and the width
        // leaves 14 free on the right. In a 240 wide field r is 239 wide, which gives 239 - 44 -
        // 14 = 181 for text.
        const qreal kiri = r.left() + 44;
        const qreal lebar = r.width() - 44 - 14;
        lukisTeksMuat(p, QRectF(kiri, r.top() + 12, lebar, 22), Qt::AlignLeft | Qt::AlignVCenter, _label,
                      Tema::aktif().fontPx(13.5, 600));
        p.setPen(t.teksRedup);
        lukisTeksMuat(p, QRectF(kiri, r.top() + 32, lebar, 18), Qt::AlignLeft | Qt::AlignVCenter, _catatan,
                      Tema::aktif().fontPx(12));
        p.setPen(t.teks);
        lukisTeksMuat(p, QRectF(kiri, r.top() + 50, lebar, 34), Qt::AlignLeft | Qt::AlignVCenter, _nilai,
                      Tema::aktif().fontPx(26, 700), true);
    }

private:
    QString _label;
    QString _catatan;
    // Time as text, in the form that pa::awalJam() reads and pa::tulisJam() writes.
    QString _nilai;
    std::function<void(const QString &)> _berubah;
};

// The snooze-length dialog: a whole number of minutes from 1 to 240, or none.
QCoro::Task<std::optional<int>> dialogMenit(QWidget *konteks)
{
    // Shared between the field, which edits it, and this coroutine, which reads it after the
    // dialog has closed. A local object in the builder would be gone by then.
    auto isian = std::make_shared<TeksIsian>();
    std::function<QWidget *(DialogMotion &)> bangun = [isian](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *k = new KerangkaDialog(QStringLiteral("Durasi tunda"), QString(), nullptr, dp, &d);
        k->setObjectName(QStringLiteral("alarm.dialogMenit"));
        k->setLebarMaks(380);
        IsianForm::Opsi o;
        o.jenis = IsianForm::Jenis::angka;
        o.label = QStringLiteral("Menit (1–240)");
        o.suffix = QStringLiteral("menit");
        auto *f = new IsianForm(KeadaanIsian{}, *isian, o);
        f->setObjectName(QStringLiteral("alarm.dialogMenit.isian"));
        // The field's text lives as long as the field (which outlasts the wait while it fades).
        QObject::connect(f, &QObject::destroyed, f, [isian] {});
        k->setIsi(f);
        // Batal closes with no value and Tambah with true. The caller looks only at whether a
        // value came back; the minutes themselves travel through isian.
        k->setKaki(buatKakiDialog(dp, {{QStringLiteral("Batal"),
                                        std::nullopt,
                                        GayaTombol::teksSaja(),
                                        {},
                                        QStringLiteral("alarm.dialogMenit.batal")},
                                       {QStringLiteral("Tambah"),
                                        QVariant(true),
                                        GayaTombol::bawaan(),
                                        {},
                                        QStringLiteral("alarm.dialogMenit.tambah")}}));
        if (QLineEdit *e = f->lineEdit()) {
            // Enter in the field closes the dialog with the same value as Tambah. The pointer is
            // tested because the dialog may already be gone.
            QObject::connect(e, &QLineEdit::returnPressed, k, [dp] {
                if (dp)
                    dp->tutup(QVariant(true));
            });
            e->setFocus();
        }
        return k;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(t);
    if (!hasil)
        co_return std::nullopt;
    // The text is parsed only after the dialog has closed, so input that is not a valid length
    // comes back as none, just like Batal, and the caller treats both alike.
    co_return pa::bacaMenitTunda(isian->teks());
}

// Starts on Monday and is indexed from 0, while the config counts days from 1: day 1 is entry 0
// (Sen) and day 7 is entry 6 (Min). Callers subtract 1.
const QStringList &namaHari()
{
    static const QStringList n{QStringLiteral("Sen"), QStringLiteral("Sel"), QStringLiteral("Rab"),
                               QStringLiteral("Kam"), QStringLiteral("Jum"), QStringLiteral("Sab"),
                               QStringLiteral("Min")};
    return n;
}

} // namespace

// ---------------------------------------------------------------------------------------------

PengaturanAlarmScreen::PengaturanAlarmScreen(UserSession session, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
{
    setObjectName(QStringLiteral("alarm.halaman"));
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("alarm");
    opsi.pesanMuat = QStringLiteral("Memuat pengaturan alarm");
    opsi.awalSubjudul = kAwalSubjudul;
    opsi.tepi = [](int w) { return int(Layar::padTepi(w)); };
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<PengaturanAlarmScreen> hidup(this);
    // Kept as a member because _perbaruiJudul() sets its busy and enabled state. The title row
    // receives it through the callback given to pasangJudul().
    _simpan = new Tombol(
        QStringLiteral("Simpan"),
        [hidup] {
            if (hidup) {
                QCoro::Task<void> t = hidup->simpan();
                Q_UNUSED(t);
            }
        },
        nullptr, GayaTombol::bawaan(), QStringLiteral("save"));
    _simpan->setObjectName(QStringLiteral("alarm.simpan"));
    _h->pasangJudul(QStringLiteral("Pengaturan Alarm"), {},
                    [this](const TombolMuatUlang &) { return QList<QWidget *>{_simpan}; });
    _konten = _h->pasangKonten(1);
    // Read before any content is built, since the panel builders choose their layout from it and
    // resizeEvent() compares against it.
    _sempit = Layar::sempit(this);
    // Needs _h and _simpan, so it must come after both have been created.
    _perbaruiJudul();
    _bangunKonten();
    // Runs up to its first wait inside the constructor, which puts the loading state on the page,
    // and finishes later from the event loop.
    QCoro::Task<void> t = muat();
    Q_UNUSED(t);
}

PengaturanAlarmScreen::~PengaturanAlarmScreen() = default;

// Builds the page inside its shell frame and connects the frame's leave check to bolehPindah(), so
// unsaved edits are asked about before the user moves on.
KontenShell *PengaturanAlarmScreen::halaman(UserSession session)
{
    auto *layar = new PengaturanAlarmScreen(std::move(session));
    auto *bingkai = new KontenShell(Hal::alarm, layar);
    QPointer<PengaturanAlarmScreen> hidup(layar);
    bingkai->setBolehPindah([hidup]() -> QCoro::Task<bool> {
        // With the page gone there are no edits left to protect, so leaving is allowed.
        if (!hidup)
            co_return true;
        QCoro::Task<bool> t = hidup->bolehPindah();
        const bool boleh = co_await std::move(t);
        co_return boleh;
    });
    return bingkai;
}

// ---- state

QCoro::Task<void> PengaturanAlarmScreen::muat()
{
    QPointer<PengaturanAlarmScreen> hidup(this);
    // Numbers this load. If load 1 is still waiting when load 2 starts, _muatKe is 2 when load 1
    // returns; 1 differs from 2, so its result is dropped and cannot overwrite the newer one.
    const int ke = ++_muatKe;
    _memuat = true;
    _galatMuat.reset();
    // Dropping the config discards unsaved edits too. It also makes _bangunKonten() show the
    // spinner and turns Simpan off until the load ends.
    _konfig.reset();
    _berubah = false;
    _bangunKonten();
    _perbaruiJudul();
    // Created on the first load and reused by later ones.
    if (!_api)
        _api = std::make_shared<KaveraApi>(_session);
    // The outcome is collected in locals, so no member changes until the check after the wait has
    // shown that this load is still the current one.
    std::optional<DataPengaturanAlarm> dimuat;
    std::optional<QString> galat;
    try {
        QCoro::Task<DataPengaturanAlarm> t = pa::muat(_session, _api);
        dimuat = co_await std::move(t);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (...) {
        galat = pa::kGagalMuat;
    }
    // The page must be tested first: reading _muatKe when the page has been deleted would be a use
    // of freed memory.
    if (!hidup || ke != _muatKe)
        co_return;
    _memuat = false;
    if (galat) {
        _galatMuat = galat;
    } else {
        // With no error text the try block ran to its end, so dimuat holds a value here.
        _konfig = std::move(dimuat->konfig);
        _proyek = std::move(dimuat->proyek);
        _karyawan = std::move(dimuat->karyawan);
        _jabatan = std::move(dimuat->jabatan);
        _timProyek = std::move(dimuat->tim);
        _berubah = false;
    }
    _bangunKonten();
    _perbaruiJudul();
}

// Entry point for the edits made with this page's controls. The old config is kept long enough for
// _ikuti() to compare it with the new one; k comes by value, so callers can build it from the
// current _konfig.
void PengaturanAlarmScreen::set(KonfigAlarm k)
{
    const std::optional<KonfigAlarm> lama = std::move(_konfig);
    _konfig = std::move(k);
    _berubah = true;
    _ikuti(lama);
    _perbaruiJudul();
}

// Brings the widgets in line with _konfig after an edit or a save, given the config they were
// built from. _konfig must hold a value.
void PengaturanAlarmScreen::_ikuti(const std::optional<KonfigAlarm> &lama)
{
    // The schedule panel is small: it is built again. The recipients panel of a company with
    // many projects is not: only the cards whose project changed are, and the intro line.
    KonfigAlarm jadwalLama = lama ? *lama : KonfigAlarm();
    // Both copies lose their project lists, so a change of recipients alone does not count as a
    // change of schedule and the schedule panel stays as it is.
    KonfigAlarm jadwalBaru = *_konfig;
    jadwalLama.proyek.clear();
    jadwalBaru.proyek.clear();
    if (!lama || jadwalLama != jadwalBaru)
        _gantiPanel(_jadwal, _panelJadwal());
    // With no old config, or no recipients panel yet, there is nothing to compare card by card, so
    // the whole panel is built.
    if (!lama || !_penerima) {
        _gantiPanel(_penerima, _isiPenerima());
        return;
    }
    // This sentence quotes the snooze limit and the Area Manager time, so it can change although
    // no project did.
    if (_ketPenerima)
        _ketPenerima->setTeks(_teksPenerima());
    for (const Proyek &p : _proyek) {
        // Either pointer is null when that config has no entry for the project.
        const ProyekAlarm *a = pa::proyekDi(*lama, p.id);
        const ProyekAlarm *b = pa::proyekDi(*_konfig, p.id);
        // Decides whether the card would look the same. Two missing entries or two equal ones
        // match; a missing entry against one with a recipient does not, and the card is rebuilt.
        const bool sama = (!a && !b) || (a && b && *a == *b) ||
                          // A new entry with empty levels shows as no entry.
                          (!a && b && b->penerima == ProyekAlarm{}.penerima) ||
                          (a && !b && a->penerima == ProyekAlarm{}.penerima);
        QPointer<QWidget> kartu = _kartu.value(p.id);
        if (sama || !kartu || !kartu->parentWidget())
            continue;
        QLayout *lapis = kartu->parentWidget()->layout();
        QWidget *baru = _kartuProyek(p);
        // replaceWidget() returns the old layout item, which the caller has to delete; the old
        // card itself is not deleted by it.
        delete lapis->replaceWidget(kartu, baru);
        kartu->hide();
        // The edit may come from a chip inside this very card, whose handler is still running.
        // Deletion therefore waits for the event loop.
        kartu->deleteLater();
        baru->show();
        _kartu.insert(p.id, baru);
    }
}

// Reads _konfig without a test, so a config must be loaded. With a snooze limit of 3 the sentence
// contains "menunda 3×".
QString PengaturanAlarmScreen::_teksPenerima() const
{
    return QStringLiteral("Staff (per divisi) mendapat alarm tugas. Pimpro mendapat laporan bila staff proyeknya "
                          "menunda ") +
           QString::number(_konfig->maksTunda) + QStringLiteral("×. Area Manager mendapat laporan pukul ") +
           _konfig->batasAm + QStringLiteral(" untuk staff yang belum mengisi.");
}

QCoro::Task<void> PengaturanAlarmScreen::simpan()
{
    // Stops when nothing is loaded, nothing was edited or a save is already running, so two saves
    // from this page do not overlap.
    if (!_konfig || !_berubah || _menyimpan)
        co_return;
    // Checked before _menyimpan is set, so a refusal here leaves the button usable and the edits
    // in place.
    if (const std::optional<QString> tolak = pa::cekBatasAm(*_konfig)) {
        snack::tampil(this, *tolak, snack::Jenis::galat);
        co_return;
    }
    QPointer<PengaturanAlarmScreen> hidup(this);
    _menyimpan = true;
    _perbaruiJudul();
    // A snapshot, because the user can keep editing during the wait. If a limit of 3 is sent and
    // raised to 4 meanwhile, _konfig no longer equals the snapshot: the 4 stays, _berubah stays
    // true and Simpan is enabled again.
    const KonfigAlarm dikirim = *_konfig;
    QCoro::Task<pa::HasilSimpan> t = pa::simpan(_session, dikirim);
    const pa::HasilSimpan hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    // Cleared ahead of the switch, so that _perbaruiJudul() in each branch takes the button out of
    // its busy state.
    _menyimpan = false;
    switch (hasil.jenis) {
    case pa::HasilSimpan::Jenis::tersimpan:
        // Edits made while the save ran are not in what was saved: they stay on the page.
        if (_konfig == dikirim) {
            const std::optional<KonfigAlarm> lama = std::move(_konfig);
            // Continues from the config the save returned, not from the one sent, so the next save
            // starts from that result.
            _konfig = hasil.konfig;
            _berubah = false;
            _ikuti(lama);
        }
        _perbaruiJudul();
        snack::tampil(this, hasil.pesan);
        break;
    // _konfig and _berubah are left as they were, so the user can correct the edits and save
    // again.
    case pa::HasilSimpan::Jenis::ditolak:
        _perbaruiJudul();
        snack::tampil(this, hasil.pesan, snack::Jenis::galat);
        break;
    // The page's edits survive unless the user agrees to reload; muat() then throws them away and
    // fetches the config anew.
    case pa::HasilSimpan::Jenis::basi: {
        _perbaruiJudul();
        QCoro::Task<bool> tanya = tanyaYa(this, PertanyaanYa{.nama = QStringLiteral("alarm.basi"),
                                                             .judul = QStringLiteral("Pengaturan sudah berubah"),
                                                             .teks = hasil.pesan,
                                                             .tidak = QStringLiteral("Tetap di sini"),
                                                             .ya = QStringLiteral("Muat ulang"),
                                                             .bahaya = false});
        const bool muatUlang = co_await std::move(tanya);
        if (!hidup || !muatUlang)
            co_return;
        QCoro::Task<void> m = muat();
        co_await std::move(m);
        break;
    }
    }
}

// Answers at once when there are no edits, otherwise with the user's choice. Nothing of the page
// is used after the wait, which is why the page pointer is not tested here.
QCoro::Task<bool> PengaturanAlarmScreen::bolehPindah()
{
    if (!_berubah)
        co_return true;
    QCoro::Task<bool> t = tanyaYa(this, PertanyaanYa{.nama = QStringLiteral("alarm.buang"),
                                                     .judul = QStringLiteral("Buang perubahan?"),
                                                     .teks = QStringLiteral("Pengaturan alarm belum disimpan."),
                                                     .tidak = QStringLiteral("Tetap di sini"),
                                                     .ya = QStringLiteral("Buang"),
                                                     .bahaya = true});
    const bool buang = co_await std::move(t);
    co_return buang;
}

// To be called after a change to _konfig, _berubah or _menyimpan, since the subtitle and the
// button state are worked out from them only here.
void PengaturanAlarmScreen::_perbaruiJudul()
{
    QString awal = kAwalSubjudul;
    if (_konfig && !_konfig->diubah.isEmpty())
        awal += QStringLiteral("  ·  terakhir oleh ") + _konfig->oleh;
    _h->setAwalSubjudul(awal);
    _h->perbaruiJudul();
    _simpan->setSibuk(_menyimpan);
    // The same three conditions that simpan() tests on entry, so the button is enabled only when a
    // press would get past that test.
    _simpan->setEnabled(_konfig && _berubah && !_menyimpan);
}

void PengaturanAlarmScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _h->ukurUlang();
    _h->tata();
    // Panels are rebuilt only when the width crosses the narrow limit, not on every resize step.
    // The label width and the summary time row depend on this flag.
    const bool sempit = Layar::sempit(this);
    if (sempit != _sempit) {
        _sempit = sempit;
        // The panel builders dereference _konfig. While loading, only the flag is updated, and the
        // next build picks it up.
        if (_konfig) {
            _gantiPanel(_jadwal, _panelJadwal());
            _gantiPanel(_penerima, _isiPenerima());
        }
    }
}

// ---- building

void PengaturanAlarmScreen::_gantiPanel(QPointer<QWidget> &tempat, QWidget *baru)
{
    // The layout is chosen by the address of the argument, so callers must pass the member _jadwal
    // or _penerima itself. A copy of _jadwal would be taken for the recipients panel.
    QVBoxLayout *lapis = &tempat == &_jadwal ? _lapisJadwal.data() : _lapisPenerima.data();
    // The function owns the new panel from the call on; without a layout to put it in, it has to
    // be deleted here.
    if (!lapis) {
        delete baru;
        return;
    }
    if (tempat) {
        delete lapis->replaceWidget(tempat, baru);
        tempat->hide();
        // The click that led here may come from a control inside the old panel, so the panel is
        // hidden now and deleted later.
        tempat->deleteLater();
    } else {
        lapis->addWidget(baru);
    }
    // Shown now, not a turn later: the part it replaces is already hidden.
    if (lapis->parentWidget() && lapis->parentWidget()->isVisible())
        baru->show();
    tempat = baru;
}

// Builds the content for one of three states: load error, still loading, or the loaded config. The
// error is tested first because _konfig is empty in that case too.
void PengaturanAlarmScreen::_bangunKonten()
{
    QPointer<PengaturanAlarmScreen> hidup(this);
    QWidget *isi = nullptr;
    QString kunci;
    // The old panels belong to the content being replaced. With the pointers cleared,
    // _gantiPanel() adds to the new layouts instead of looking there for widgets they do not
    // contain.
    _jadwal.clear();
    _penerima.clear();
    if (_galatMuat) {
        auto *p = new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat pengaturan alarm"),
                                   *_galatMuat, [hidup] {
                                       if (hidup) {
                                           QCoro::Task<void> t = hidup->muat();
                                           Q_UNUSED(t);
                                       }
                                   });
        p->setObjectName(QStringLiteral("alarm.gagal"));
        isi = p;
        kunci = QStringLiteral("gagal");
    } else if (!_konfig) {
        auto *w = transparan(new QWidget);
        w->setObjectName(QStringLiteral("alarm.putar"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 60, 0, 60);
        v->addWidget(new IndikatorPutar, 0, Qt::AlignCenter);
        isi = w;
        kunci = QStringLiteral("memuat");
    } else {
        auto *w = transparan(new QWidget);
        w->setObjectName(QStringLiteral("alarm.panel"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(16);

        auto *tJadwal = transparan(new QWidget);
        // Must exist before _gantiPanel() is called below, which would otherwise delete the new
        // panel.
        _lapisJadwal = new QVBoxLayout(tJadwal);
        _lapisJadwal->setContentsMargins(0, 0, 0, 0);
        _gantiPanel(_jadwal, _panelJadwal());
        v->addWidget(new Muncul(tJadwal, 0, nullptr, QStringLiteral("alarm.jadwal")));

        auto *tPenerima = transparan(new QWidget);
        auto *lp = new QVBoxLayout(tPenerima);
        lp->setContentsMargins(0, 0, 0, 0);
        auto *holder = transparan(new QWidget);
        _lapisPenerima = new QVBoxLayout(holder);
        _lapisPenerima->setContentsMargins(0, 0, 0, 0);
        _lapisPenerima->setSpacing(14);
        _gantiPanel(_penerima, _isiPenerima());
        IsiPanel ip;
        ip.judul = QStringLiteral("Penerima per proyek");
        ip.ikon = QStringLiteral("groups");
        ip.anak = {holder};
        auto *panel = new Panel(ip);
        panel->setObjectName(QStringLiteral("alarm.panelPenerima"));
        lp->addWidget(panel);
        v->addWidget(new Muncul(tPenerima, 1, nullptr, QStringLiteral("alarm.penerima")));

        // The test section gets a function rather than a copy of the config, so it sees edits that
        // are not saved yet. With no page or no config it gets a default one.
        auto *uji = panelUjiAlarm(
            _session, [hidup] { return hidup && hidup->_konfig ? *hidup->_konfig : KonfigAlarm(); }, _jabatan);
        v->addWidget(new Muncul(uji, 2, nullptr, QStringLiteral("alarm.uji")));
        isi = w;
        kunci = QStringLiteral("isi");
    }
    if (!_konten) {
        // The content has no parent yet, so nothing else would delete it.
        delete isi;
        return;
    }
    // The load number makes the key differ between loads: with _muatKe at 2 the spinner is
    // "memuat2" and the page after it "isi2".
    _konten->setAnak(isi, kunci + QString::number(_muatKe), 0);
}

QWidget *PengaturanAlarmScreen::_panelJadwal()
{
    // For use during the build only. The handlers read the page's config again when they run,
    // because this one may have been replaced by then.
    const KonfigAlarm &k = *_konfig;
    QPointer<PengaturanAlarmScreen> hidup(this);
    // Turns a function from config to changed config into a handler. Arguments of the signal are
    // passed on: a time field sends one string, a chip sends none. The function gets the config
    // current at the click, so earlier edits are kept.
    const auto ubah = [hidup](auto f) {
        return [hidup, f](auto... nilai) {
            if (hidup && hidup->_konfig)
                hidup->set(f(*hidup->_konfig, nilai...));
        };
    };
    const auto fieldJam = [&](const QString &nama, const QString &label, const QString &catatan, const QString &nilai,
                              std::optional<QString> KonfigAlarm::Ubah::*medan) {
        return new FieldJam(nama, label, catatan, nilai, ubah([medan](const KonfigAlarm &kk, const QString &baru) {
                                // Only the member named by medan is filled in; this is how one
                                // helper serves the four time fields.
                                KonfigAlarm::Ubah u;
                                u.*medan = baru;
                                return kk.salin(u);
                            }));
    };

    auto *isi = transparan(new QWidget);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);

    v->addWidget(new BarisForm(
        {fieldJam(QStringLiteral("alarm.mulai"), QStringLiteral("Mulai pengingat"),
                  QStringLiteral("Alarm staff mulai berbunyi"), k.mulai, &KonfigAlarm::Ubah::mulai),
         fieldJam(QStringLiteral("alarm.selesai"), QStringLiteral("Selesai"),
                  QStringLiteral("Alarm berhenti (jam pulang)"), k.selesai, &KonfigAlarm::Ubah::selesai),
         fieldJam(QStringLiteral("alarm.batasAm"), QStringLiteral("Laporan Area Manager"),
                  QStringLiteral("Staff yang belum mengisi dilaporkan"), k.batasAm, &KonfigAlarm::Ubah::batasAm)}));

    // Snooze lengths
    v->addWidget(teks(QStringLiteral("Pilihan durasi tunda"), 13.5, 600, &Tok::teksSekunder));
    auto *tunda = new DeretChip;
    tunda->setObjectName(QStringLiteral("alarm.tunda"));
    for (int n : k.tunda) {
        auto *c = new ChipPil(pa::labelTunda(n), false, {});
        c->setObjectName(QStringLiteral("alarm.tunda.") + QString::number(n));
        // The last length gets no remove action, so the list cannot be emptied here. With 5 and 10
        // both can go; after 5 is removed, the rebuilt chip for 10 has none.
        if (k.tunda.size() > 1)
            c->setAksiHapus(ubah([n](const KonfigAlarm &kk) {
                KonfigAlarm::Ubah u;
                u.tunda = pa::hapusTunda(kk.tunda, n);
                return kk.salin(u);
            }));
        tunda->tambah(c);
    }
    // The add chip disappears once the list is full and returns when a length is removed.
    if (k.tunda.size() < pa::kMaksPilihanTunda) {
        auto *tambah = new ChipPil(
            QStringLiteral("Tambah"), false,
            [hidup] {
                if (hidup) {
                    QCoro::Task<void> t = hidup->_tambahTunda();
                    Q_UNUSED(t);
                }
            },
            std::nullopt, QStringLiteral("add"));
        tambah->setObjectName(QStringLiteral("alarm.tunda.tambah"));
        tunda->tambah(tambah);
    }
    v->addWidget(tunda);

    // Snooze limit
    auto *batas = transparan(new QWidget);
    batas->setObjectName(QStringLiteral("alarm.maksTunda"));
    auto *hb = new QHBoxLayout(batas);
    hb->setContentsMargins(0, 0, 0, 0);
    hb->setSpacing(8);
    hb->addWidget(
        teks(QStringLiteral("Batas tunda per hari (setelah itu laporan dikirim ke Pimpro)"), 13.5, 500, &Tok::teks, 0),
        1);
    const auto langkah = [&](int d) {
        return ubah([d](const KonfigAlarm &kk) {
            KonfigAlarm::Ubah u;
            // The clamp keeps the limit in range by itself: one step up from kMaksTundaMaks gives
            // kMaksTundaMaks again. The buttons are also disabled at the ends.
            u.maksTunda = std::clamp(kk.maksTunda + d, pa::kMaksTundaMin, pa::kMaksTundaMaks);
            return kk.salin(u);
        });
    };
    auto *kurang = new IkonBulat(QStringLiteral("remove"), QStringLiteral("Kurangi"), langkah(-1));
    kurang->setObjectName(QStringLiteral("alarm.maksTunda.kurang"));
    kurang->setEnabled(k.maksTunda > pa::kMaksTundaMin);
    auto *nilai = teks(QString::number(k.maksTunda) + QStringLiteral("×"), 18, 700, &Tok::teks);
    nilai->setObjectName(QStringLiteral("alarm.maksTunda.nilai"));
    // Set a second time because teks() has no alignment argument and the number is centred between
    // its buttons.
    nilai->setGaya(GayaTeksTema::dengan(18, 700, &Tok::teks, 1, Qt::AlignCenter));
    nilai->setMinimumWidth(44);
    auto *tambahBatas = new IkonBulat(QStringLiteral("add"), QStringLiteral("Tambah"), langkah(1));
    tambahBatas->setObjectName(QStringLiteral("alarm.maksTunda.tambah"));
    tambahBatas->setEnabled(k.maksTunda < pa::kMaksTundaMaks);
    hb->addWidget(kurang);
    hb->addWidget(nilai);
    hb->addWidget(tambahBatas);
    v->addWidget(batas);

    // Day lists
    const auto hari = [&](const QString &nama, const QList<int> &dipilih,
                          std::optional<QList<int>> KonfigAlarm::Ubah::*medan, QList<int> KonfigAlarm::*daftar) {
        auto *d = new DeretChip;
        d->setObjectName(nama);
        for (int i = 1; i <= 7; ++i) {
            const bool pilih = dipilih.contains(i);
            auto *c = new ChipPil(namaHari()[i - 1], pilih, ubah([i, pilih, medan, daftar](const KonfigAlarm &kk) {
                                      KonfigAlarm::Ubah u;
                                      // medan names the list to write and daftar the one to read,
                                      // so the helper serves both day rows. pilih is the state at
                                      // build time: a click on a selected day 3 passes 3 and
                                      // false, which takes it out. The rebuild then gives the chip
                                      // its new state.
                                      u.*medan = pa::aturHari(kk.*daftar, i, !pilih);
                                      return kk.salin(u);
                                  }));
            c->setObjectName(nama + u'.' + QString::number(i));
            d->tambah(c);
        }
        return d;
    };
    v->addWidget(teks(QStringLiteral("Hari kerja"), 13.5, 600, &Tok::teksSekunder));
    v->addWidget(hari(QStringLiteral("alarm.hari"), k.hari, &KonfigAlarm::Ubah::hari, &KonfigAlarm::hari));
    v->addWidget(teks(QStringLiteral("Hari ringkasan mingguan — tanpa alarm, gantinya ringkasan pekerjaan sejak Senin"),
                      13.5, 600, &Tok::teksSekunder, 0));
    v->addWidget(
        hari(QStringLiteral("alarm.ringkasan"), k.ringkasan, &KonfigAlarm::Ubah::ringkasan, &KonfigAlarm::ringkasan));
    // The summary time is offered only when at least one summary day is chosen; picking the first
    // day makes the field appear through the rebuild.
    if (!k.ringkasan.isEmpty()) {
        QWidget *f = fieldJam(QStringLiteral("alarm.jamRingkasan"), QStringLiteral("Jam ringkasan"),
                              QStringLiteral("Ringkasan minggu tampil di aplikasi & notifikasi"), k.jamRingkasan,
                              &KonfigAlarm::Ubah::jamRingkasan);
        if (_sempit)
            v->addWidget(f);
        else
            v->addWidget(new BarisForm({f, transparan(new QWidget), transparan(new QWidget)}));
    }

    IsiPanel ip;
    ip.judul = QStringLiteral("Jadwal & tunda");
    ip.ikon = QStringLiteral("schedule");
    ip.anak = {isi};
    auto *panel = new Panel(ip);
    panel->setObjectName(QStringLiteral("alarm.panelJadwal"));
    return panel;
}

QCoro::Task<void> PengaturanAlarmScreen::_tambahTunda()
{
    QPointer<PengaturanAlarmScreen> hidup(this);
    QCoro::Task<std::optional<int>> t = dialogMenit(this);
    const std::optional<int> menit = co_await std::move(t);
    // Checked again after the dialog, since a reload may have cleared the config meanwhile. A
    // length already listed is ignored: with 5 and 10 present, entering 10 changes nothing.
    if (!hidup || !menit || !_konfig || _konfig->tunda.contains(*menit))
        co_return;
    KonfigAlarm::Ubah u;
    // Adds to the list as it is now, not as it was when the dialog opened.
    u.tunda = pa::tambahTunda(_konfig->tunda, *menit);
    set(_konfig->salin(u));
}

QWidget *PengaturanAlarmScreen::_isiPenerima()
{
    auto *isi = transparan(new QWidget);
    isi->setObjectName(QStringLiteral("alarm.penerima"));
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    auto *ket = teks(_teksPenerima(), 13, 400, &Tok::teksSekunder, 0);
    ket->setObjectName(QStringLiteral("alarm.penerima.keterangan"));
    // Remembered so that _ikuti() can change the sentence without building the panel again.
    _ketPenerima = ket;
    v->addWidget(ket);
    // The entries belong to the panel being replaced. One card is then made for every loaded
    // project, including those without recipients in the config.
    _kartu.clear();
    for (const Proyek &p : _proyek) {
        QWidget *kartu = _kartuProyek(p);
        _kartu.insert(p.id, kartu);
        v->addWidget(kartu);
    }
    return isi;
}

QWidget *PengaturanAlarmScreen::_kartuProyek(const Proyek &p)
{
    QPointer<PengaturanAlarmScreen> hidup(this);
    // Rows are worked out from the current config, and their position i is what the Pilih chip
    // later hands to _pilih().
    const QList<pa::BarisPenerima> baris = pa::barisProyek(*_konfig, p.id);
    auto *kartu = new Kartu(nullptr, [] {
        GayaKartu g;
        g.radius = 16;
        g.warna = WarnaTema(&Tok::permukaanLembut);
        g.bayangan = Bayangan::tanpa();
        return g;
    }());
    kartu->setObjectName(QStringLiteral("alarm.proyek.") + p.id);
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(16, 14, 16, 14);
    v->setSpacing(10);
    v->addWidget(teks(judulKapital(p.nama), 15, 700, &Tok::teks));
    const int lebarLabel = _sempit ? 100 : 130;
    for (int i = 0; i < int(baris.size()); ++i) {
        const pa::BarisPenerima &b = baris[i];
        // The two headings rely on the order of the rows: staff rows first, then pimpro, with am
        // after it under the same heading.
        if (i == 0)
            v->addWidget(judulBagianForm(QStringLiteral("Staff per divisi")));
        if (b.jenis == pa::BarisPenerima::Jenis::pimpro) {
            v->addSpacing(4);
            v->addWidget(judulBagianForm(QStringLiteral("Penerima laporan")));
        }
        auto *row = transparan(new QWidget);
        row->setObjectName(QStringLiteral("alarm.proyek.") + p.id + u'.' + QString::number(i));
        row->setProperty("label", b.label);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto *label = teks(b.label, 13.5, 600, &Tok::teksSekunder, 2);
        label->setFixedWidth(lebarLabel);
        h->addWidget(label, 0, Qt::AlignTop);
        auto *chip = new DeretChip;
        const QString proyekId = p.id;
        for (const OrangAlarm &o : b.orang) {
            auto *c = new ChipPil(judulKapital(o.nama), false, {});
            c->setObjectName(QStringLiteral("orang.") + o.id);
            const QString id = o.id;
            // A copy, because baris is gone when the chip is used. Its list stays valid as a base,
            // since a change to this project's recipients replaces the card along with its
            // handlers.
            const pa::BarisPenerima salin = b;
            c->setAksiHapus([hidup, proyekId, salin, id] {
                if (!hidup || !hidup->_konfig)
                    return;
                const QList<OrangAlarm> baru = pa::tanpa(salin.orang, id);
                // Both staff kinds are stored by division, the other two by level. Removing A from
                // a row with A and B writes a list with only B back to that row.
                switch (salin.jenis) {
                case pa::BarisPenerima::Jenis::divisi:
                case pa::BarisPenerima::Jenis::staffLain:
                    hidup->set(pa::gantiDivisi(*hidup->_konfig, proyekId, salin.divisi, baru));
                    break;
                case pa::BarisPenerima::Jenis::pimpro:
                    hidup->set(pa::ganti(*hidup->_konfig, proyekId, LevelAlarm::pimpro, baru));
                    break;
                case pa::BarisPenerima::Jenis::am:
                    hidup->set(pa::ganti(*hidup->_konfig, proyekId, LevelAlarm::am, baru));
                    break;
                }
            });
            chip->tambah(c);
        }
        // Passes only the project and row position, so _pilih() reads the people from the config
        // at the time of the click.
        auto *pilih = new ChipPil(
            QStringLiteral("Pilih"), false,
            [hidup, proyekId, i] {
                if (hidup) {
                    QCoro::Task<void> t = hidup->_pilih(proyekId, i);
                    Q_UNUSED(t);
                }
            },
            std::nullopt, QStringLiteral("person_add"));
        pilih->setObjectName(QStringLiteral("pilih"));
        chip->tambah(pilih);
        h->addWidget(chip, 1);
        v->addWidget(row);
    }
    return kartu;
}

// The project id comes by value because the card and its handler can be deleted while this
// coroutine waits for the dialog.
QCoro::Task<void> PengaturanAlarmScreen::_pilih(QString proyekId, int indeks)
{
    if (!_konfig)
        co_return;
    const QList<pa::BarisPenerima> baris = pa::barisProyek(*_konfig, proyekId);
    // The position comes from the time the card was built, so it is tested against the rows worked
    // out now.
    if (indeks < 0 || indeks >= int(baris.size()))
        co_return;
    // Copied, as its kind and division decide after the wait where the result is written.
    const pa::BarisPenerima b = baris[indeks];
    QString nama;
    for (const Proyek &p : _proyek)
        if (p.id == proyekId)
            nama = p.nama;
    ArgPilihOrang arg;
    arg.judul = b.label + QStringLiteral(" · ") + judulKapital(nama);
    arg.kandidat = _karyawan;
    arg.jabatan = _jabatan;
    // Only a row with a division gets this filter, which tests a candidate's sub text against the
    // division.
    if (b.divisi) {
        const DivisiAlarm d = *b.divisi;
        arg.cocok = [d](const QString &sub) { return divisi_alarm::cocok(d, sub); };
    }
    arg.terpilih = b.orang;
    // Team members are passed for staff and pimpro rows when the team of this project is known. An
    // am row gets none.
    if (b.jenis != pa::BarisPenerima::Jenis::am && _timProyek && _timProyek->adaTim(proyekId)) {
        const QStringList anggota = _timProyek->anggota(proyekId);
        arg.tim = QSet<QString>(anggota.begin(), anggota.end());
    }
    QPointer<PengaturanAlarmScreen> hidup(this);
    QCoro::Task<std::optional<QList<OrangAlarm>>> t = pilihOrang(this, std::move(arg));
    const std::optional<QList<OrangAlarm>> hasil = co_await std::move(t);
    // The page may be gone, the dialog cancelled or the config cleared by a reload; in each case
    // the choice is dropped.
    if (!hidup || !hasil || !_konfig)
        co_return;
    // The chosen people replace the row's list in the config as it is now, so edits made elsewhere
    // on the page during the wait are kept.
    switch (b.jenis) {
    case pa::BarisPenerima::Jenis::divisi:
    case pa::BarisPenerima::Jenis::staffLain:
        set(pa::gantiDivisi(*_konfig, proyekId, b.divisi, *hasil));
        break;
    case pa::BarisPenerima::Jenis::pimpro:
        set(pa::ganti(*_konfig, proyekId, LevelAlarm::pimpro, *hasil));
        break;
    case pa::BarisPenerima::Jenis::am:
        set(pa::ganti(*_konfig, proyekId, LevelAlarm::am, *hasil));
        break;
    }
}

} // namespace lotwise
