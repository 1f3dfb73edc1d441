/*
 * Edits the status, number, dates and note of one document type for one unit or for several units
 * at once, in a dialog. Picks land in _isi while typed text stays in _nomor and _ket; isian()
 * joins the two, and _perbarui() pushes the state back into the controls after a change.
 * TanggalOpsi is the date control: it reports a pick or a clearing through a callback and waits
 * for its owner to hand the new value back. kirim() takes a snapshot, asks for confirmation,
 * saves, and then closes the dialog with true or shows the error in the form. The confirmation and
 * the save go through replaceable functions. The list of units must not be empty, because building
 * the body reads its first entry.
 */
#include "screens/legal/form_berkas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

#include "ikon.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"

namespace lotwise {

namespace {

QFont fontPx(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

// Height of the date control in pixels; the size hints, the painting and the position of the clear
// button all use it, so they stay in step.
constexpr int kTinggi = 56;

// The input differs from what the form opened with (something typed or picked would be lost).
bool diubah(const IsianBerkas &awal, const IsianBerkas &kini)
{
    // Compares values only, so a date that was changed and then put back does not count as a loss.
    return kini.status != awal.status || kini.nomor != awal.nomor || kini.keterangan != awal.keterangan ||
           kini.aju != awal.aju || kini.selesai != awal.selesai;
}

QWidget *wadah(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

QVBoxLayout *tumpuk(QWidget *w, int jarak = 0)
{
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(jarak);
    return v;
}

// Takes the pointer by value so the coroutine frame holds its own guarded copy. The button
// discards the returned task; a QCoro task keeps running after its handle is gone.
QCoro::Task<void> kirimDari(QPointer<FormBerkas> f)
{
    if (!f)
        co_return;
    QCoro::Task<void> t = f->kirim();
    co_await std::move(t);
}

// Default for konfirmasi(). The texts come in by value because they must outlive the caller's
// temporaries while the question is open.
QCoro::Task<bool> tanyaBawaan(QWidget *konteks, QString judul, QString teks)
{
    QCoro::Task<bool> t = tanyaYa(
        konteks, {.nama = QStringLiteral("legal.konfirmasi"), .judul = std::move(judul), .teks = std::move(teks)});
    co_return co_await std::move(t);
}

// Default for simpan(). Holding the shared pointer in the coroutine frame keeps the API object
// alive until the reply is in, even if the form has gone by then.
QCoro::Task<BookingResult> simpanBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString detail)
{
    QCoro::Task<BookingResult> t = api->simpanBerkas(std::move(body), std::move(detail));
    co_return co_await std::move(t);
}

// Without an akad the text is "Belum"; with one it is the date, or "Sudah" when the akad has no
// date recorded.
QString teksAkadForm(const BerkasUnit &u)
{
    if (!u.akad())
        return QStringLiteral("Belum");
    const std::optional<QDate> t = u.tanggalAkad();
    return t ? dmy(*t) : QStringLiteral("Sudah");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TanggalOpsi

TanggalOpsi::TanggalOpsi(const QString &label, std::optional<QDate> nilai, const QString &teksKosong, bool aktif,
                         std::function<void(std::optional<QDate>)> onChanged, QWidget *parent)
    : KontrolKlik(parent)
    , _label(label)
    , _nilai(nilai)
    , _teksKosong(teksKosong)
    , _aktif(aktif)
    , _onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    GayaIkonBulat g = GayaIkonBulat::bawaan();
    g.ukuran = 32;
    QPointer<TanggalOpsi> hidup(this);
    // The clear button does not touch _nilai itself. It reports an empty date, and the control
    // changes only when the owner answers with setNilai().
    _hapus = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Kosongkan"),
        [hidup] {
            if (hidup && hidup->_aktif && hidup->_onChanged)
                hidup->_onChanged(std::nullopt);
        },
        false, this, g);
    _hapus->setObjectName(QStringLiteral("tanggal.kosongkan"));
    _segarkan();
}

// Does not call _onChanged, so the owner can call it from inside that callback without starting a
// loop.
void TanggalOpsi::setNilai(std::optional<QDate> nilai)
{
    _nilai = nilai;
    _segarkan();
}

void TanggalOpsi::setAktif(bool aktif)
{
    _aktif = aktif;
    _segarkan();
}

QString TanggalOpsi::teksTampil() const
{
    return _nilai ? dmy(*_nilai) : _teksKosong;
}

void TanggalOpsi::_segarkan()
{
    setCursor(_aktif ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // There is something to clear only when a date is set, and a disabled control must not offer
    // it. paintEvent() reads this visibility to decide how much room the text gets.
    _hapus->setVisible(_nilai.has_value() && _aktif);
    update();
}

// Opens the date picker at the current value, or at today when none is set. A picker closed
// without a date changes nothing; emptying the value is left to the clear button.
QCoro::Task<void> TanggalOpsi::buka()
{
    if (!_aktif)
        co_return;
    QPointer<TanggalOpsi> hidup(this);
    QCoro::Task<std::optional<QDate>> t =
        dialogTanggal(this, _label, _nilai.value_or(QDate::currentDate()), QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDate> tgl = co_await std::move(t);
    // The control may have been destroyed or disabled while the picker was open, so both are
    // checked again before the pick is reported.
    if (hidup && tgl && hidup->_aktif && hidup->_onChanged)
        hidup->_onChanged(*tgl);
}

void TanggalOpsi::diklik()
{
    buka();
}

QSize TanggalOpsi::sizeHint() const
{
    return {std::max(200, minimumSizeHint().width()), kTinggi};
}

QSize TanggalOpsi::minimumSizeHint() const
{
    const qreal label = QFontMetricsF(fontPx(11.5, 500)).horizontalAdvance(_label);
    const qreal isi = QFontMetricsF(fontPx(14.5, 500)).horizontalAdvance(_teksKosong);
    // A sample date is measured instead of the current one, so the minimum width stays the same
    // when the value changes and no new layout is needed.
    const qreal tanggal = QFontMetricsF(fontPx(14.5, 500)).horizontalAdvance(QStringLiteral("00/00/0000"));
    // 46 is where the text starts (14 margin, 20 icon, 12 gap) and 44 is kept at the right for the
    // clear button. If the widest text measures 80.2, the result is 46 + 81 + 44 = 171, which
    // sizeHint() raises to 200.
    return {46 + int(std::ceil(std::max({label, isi, tanggal}))) + 44, kTinggi};
}

void TanggalOpsi::resizeEvent(QResizeEvent *e)
{
    KontrolKlik::resizeEvent(e);
    // Keeps the button 10 pixels from the right edge and centred in height: 32 high in 56 gives a
    // top of 12.
    _hapus->move(width() - _hapus->width() - 10, (kTinggi - _hapus->height()) / 2);
}

void TanggalOpsi::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF r = QRectF(0, 0, width(), kTinggi).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(_aktif && hover() ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
    p.drawRoundedRect(r, 12, 12);
    lukisIkon(p, QRectF(14, kTinggi / 2.0 - 10, 20, 20), QStringLiteral("calendar_today"),
              _aktif ? t.teksSekunder : t.teksRedup, 20);
    // The text gives way to the clear button only while that is visible: at a width of 200 it gets
    // 106 pixels with the button and 140 without.
    const qreal x = 46, w = width() - x - (_hapus->isVisible() ? 48 : 14);
    const QFont fl = fontPx(11.5, 500);
    p.setFont(fl);
    p.setPen(t.teksRedup);
    p.drawText(QRectF(x, 8, w, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fl).elidedText(_label, Qt::ElideRight, w));
    // A placeholder and a disabled value share the dim colour; full colour means a date that can
    // be edited.
    p.setPen(_nilai && _aktif ? t.teks : t.teksRedup);
    lukisTeksMuat(p, QRectF(x, 26, w, 22), Qt::AlignLeft | Qt::AlignVCenter, teksTampil(), fontPx(14.5, 500));
}

// ---------------------------------------------------------------------------------------------
// FormBerkas

FormBerkas::Konfirmasi &FormBerkas::konfirmasi()
{
    // Created on first use and returned by reference, so assigning to it replaces the question for
    // each later kirim() in the process, not for one form.
    static Konfirmasi f = tanyaBawaan;
    return f;
}

FormBerkas::Simpan &FormBerkas::simpan()
{
    static Simpan f = simpanBawaan;
    return f;
}

FormBerkas::FormBerkas(QList<BerkasUnit> rows, JenisDokumen jenis, QString proyekId, std::shared_ptr<KaveraApi> api,
                       QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(form_berkas::judul(rows, jenis), form_berkas::subjudul(rows), nullptr, std::move(dialog), parent)
    , _rows(std::move(rows))
    , _jenis(std::move(jenis))
    , _proyekId(std::move(proyekId))
    , _api(std::move(api))
    , _isi(form_berkas::awal(_rows))
    , _nomor(_isi.nomor)
    , _ket(_isi.keterangan)
{
    // The base class is built first, so its title and subtitle read rows and jenis before the
    // member initialisers move from them. After that only _rows and _jenis may be used. _isi is
    // worked out from _rows, and the two text sources start from _isi.
    setObjectName(QStringLiteral("formBerkas"));
    setLebarMaks(kLebar);
    setIsi(_bangunIsi());
    setKaki(_bangunKaki());
    // Must come after both the body and the footer are built, since _perbarui() uses their
    // controls without checking most of them for null.
    _perbarui();
    // A tap outside or Escape asks before it drops what was typed.
    if (KerangkaDialog::dialog()) {
        QPointer<FormBerkas> hidup(this);
        KerangkaDialog::dialog()->setAdaPerubahan(
            [hidup] { return hidup && diubah(form_berkas::awal(hidup->_rows), hidup->isian()); });
    }
}

FormBerkas::~FormBerkas()
{
    // The text fields listen to their texts: they go first, after giving up the focus.
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // Child widgets would otherwise be deleted by the QWidget destructor, which runs after _nomor
    // and _ket are destroyed, leaving the fields with dead texts. With several units _fieldNomor
    // was not created and deleting null does nothing.
    delete _fieldNomor;
    _fieldNomor = nullptr;
    delete _fieldKet;
    _fieldKet = nullptr;
    _nomor.lepas();
    _ket.lepas();
}

QCoro::Task<std::optional<bool>> FormBerkas::buka(QWidget *konteks, QList<BerkasUnit> rows, JenisDokumen jenis,
                                                  QString proyekId, std::shared_ptr<KaveraApi> api)
{
    // Captures by value, so the builder has its own copies of the units, the type and the API
    // pointer whenever the dialog calls it.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        // Guarded because the page's destroyed signal may arrive when the dialog is already gone.
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormBerkas(rows, jenis, proyekId, api, dp, &d);
        // The form closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // Callers can tell three outcomes apart: no value when the dialog ended without an answer,
    // false for "Batal", and true after a successful save.
    if (!jawab)
        co_return std::nullopt;
    co_return jawab->toBool();
}

// The number and note inside _isi are only the opening values; what the user typed lives in the
// text sources. Code that needs the current input must read this, not _isi.
IsianBerkas FormBerkas::isian() const
{
    IsianBerkas i = _isi;
    i.nomor = _nomor.teks();
    i.keterangan = _ket.teks();
    return i;
}

// Decides whether there is something to save for these units; it enables "Simpan" and is checked
// again at the start of kirim().
bool FormBerkas::adaPerubahan() const
{
    return form_berkas::adaPerubahan(_rows, isian());
}

QList<std::pair<QString, QString>> FormBerkas::fakta() const
{
    return _fakta;
}

// ---- building

QWidget *FormBerkas::_bangunIsi()
{
    // Read once while building, so the column count does not follow a later change of width.
    const bool sempit = Layar::sempit(parentWidget() ? parentWidget() : this);
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("legal.form.isi"));
    auto *v = tumpuk(isi, 14);
    QPointer<FormBerkas> hidup(this);
    const BerkasUnit &u = _rows.first();

    if (satu()) {
        // Empty parts are left out before joining, so a unit without a cluster shows just its type
        // and no stray separator.
        QStringList ct;
        if (!u.cluster().isEmpty())
            ct << judulKapital(u.cluster());
        if (!u.tipe().isEmpty())
            ct << u.tipe();
        _fakta = {
            {QStringLiteral("Cluster / Tipe"), ct.join(QStringLiteral(" · "))},
            {QStringLiteral("LB / LT"), QString::number(u.luasBangunan()) + QStringLiteral(" / ") +
                                            QString::number(u.luasTanah()) + QStringLiteral(" m²")},
            {QStringLiteral("PPJB"), u.ppjb()},
            {QStringLiteral("Akad"), teksAkadForm(u)},
        };
        auto *kotak = new Permukaan(isi, GayaPermukaan::dengan(&Tok::permukaanLembut, 12));
        kotak->setObjectName(QStringLiteral("legal.form.fakta"));
        auto *grid = new QGridLayout(kotak);
        grid->setContentsMargins(16, 12, 16, 12);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(10);
        const int kolom = sempit ? 2 : 4;
        // Fills the grid row by row: the fourth tile (i = 3) lands in row 1, column 1 with two
        // columns, and in row 0, column 3 with four.
        for (int i = 0; i < _fakta.size(); ++i)
            grid->addWidget(new InfoTile(_fakta.at(i).first, _fakta.at(i).second, false, kotak), i / kolom, i % kolom);
        v->addWidget(kotak);
    }

    auto *bagianStatus = wadah(isi);
    auto *vs = tumpuk(bagianStatus, 8);
    vs->addWidget(
        new TeksTema(QStringLiteral("Status"), GayaTeksTema::dengan(13, 500, &Tok::teksSekunder), bagianStatus));
    auto *deret = new DeretChip({}, bagianStatus);
    deret->setObjectName(QStringLiteral("legal.form.status"));
    // With several units the first chip carries no value and stands for leaving each unit's status
    // as it is. A single unit has no such chip.
    if (!satu())
        _nilaiChip.append(std::nullopt);
    for (StatusBerkas s : daftarStatusBerkas())
        _nilaiChip.append(s);
    for (const std::optional<StatusBerkas> &s : std::as_const(_nilaiChip)) {
        const QString label = s ? labelStatusBerkas(*s) : QStringLiteral("Tidak diubah");
        auto *chip = new ChipPil(
            label, false,
            [hidup, s] {
                if (hidup)
                    hidup->pilihStatus(s);
            },
            std::nullopt, QString(), s.has_value(), deret);
        chip->setObjectName(QStringLiteral("legal.form.status.") + label);
        deret->tambah(chip);
        // _chip and _nilaiChip must keep the same order and length, because _perbarui() pairs them
        // by index.
        _chip.append(chip);
    }
    vs->addWidget(deret);
    v->addWidget(bagianStatus);

    const KeadaanIsian ctx;
    // The number is offered for a single unit only. For several, _fieldNomor stays null, which is
    // why _perbarui() checks it.
    if (satu()) {
        OpsiTeks on;
        on.onChanged = [hidup](const QString &) {
            if (hidup)
                hidup->_perbarui();
        };
        _fieldNomor =
            isian::teks(ctx, _nomor, QStringLiteral("Nomor ") + _jenis.label(), QStringLiteral("tag"), on, isi);
        _fieldNomor->setObjectName(QStringLiteral("legal.form.nomor"));
        v->addWidget(_fieldNomor);
    }

    // An empty date reads differently by mode: for one unit it is not filled in yet, for several
    // it is left unchanged.
    const QString kosong = satu() ? QStringLiteral("Belum diisi") : QStringLiteral("Tidak diubah");
    _fieldAju = new TanggalOpsi(
        QStringLiteral("Tanggal Pengajuan"), _isi.aju, kosong, true,
        [hidup](std::optional<QDate> d) {
            if (hidup)
                hidup->setAju(d);
        },
        isi);
    _fieldAju->setObjectName(QStringLiteral("legal.form.aju"));
    _fieldSelesai = new TanggalOpsi(
        QStringLiteral("Tanggal Selesai"), _isi.selesai, kosong, true,
        [hidup](std::optional<QDate> d) {
            if (hidup)
                hidup->setSelesai(d);
        },
        isi);
    _fieldSelesai->setObjectName(QStringLiteral("legal.form.selesai"));
    v->addWidget(new BarisForm({_fieldAju, _fieldSelesai}, {1, 1}, isi));

    OpsiTeks ok;
    ok.maxLines = 2;
    ok.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_perbarui();
    };
    _fieldKet = isian::teks(
        ctx, _ket, satu() ? QStringLiteral("Keterangan") : QStringLiteral("Keterangan (kosongkan bila tidak diubah)"),
        QStringLiteral("notes"), ok, isi);
    _fieldKet->setObjectName(QStringLiteral("legal.form.keterangan"));
    v->addWidget(_fieldKet);

    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::bahaya, 3), isi);
    _teksGalat->setObjectName(QStringLiteral("legal.form.galat"));
    v->addWidget(_teksGalat);
    return isi;
}

QWidget *FormBerkas::_bangunKaki()
{
    auto *kaki = wadah(nullptr);
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    QPointer<FormBerkas> hidup(this);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("legal.form.batal"));
    _simpan = new Tombol(
        QStringLiteral("Simpan"), [hidup] { kirimDari(hidup); }, kaki, GayaTombol::bawaan(), QStringLiteral("check"));
    _simpan->setObjectName(QStringLiteral("legal.form.simpan"));
    // On a narrow screen the two buttons share the width equally; otherwise the stretch pushes
    // them to the right at their own size.
    const bool sempit = Layar::sempit(parentWidget() ? parentWidget() : this);
    if (!sempit)
        h->addStretch(1);
    h->addWidget(_batal, sempit ? 1 : 0);
    h->addWidget(_simpan, sempit ? 1 : 0);
    return kaki;
}

// Brings every control in line with _isi, _sibuk and _galat. Code that changes one of these calls
// it afterwards; typing calls it too, so that "Simpan" follows the text.
void FormBerkas::_perbarui()
{
    const bool bebas = !_sibuk;
    // Compares optionals, so the "Tidak diubah" chip is the selected one while _isi.status is
    // empty.
    for (int i = 0; i < _chip.size(); ++i)
        _chip.at(i)->setDipilih(_nilaiChip.at(i) == _isi.status);
    if (_fieldNomor)
        _fieldNomor->setEnabled(bebas);
    _fieldKet->setEnabled(bebas);
    _fieldAju->setNilai(_isi.aju);
    _fieldAju->setAktif(bebas);
    _fieldSelesai->setNilai(_isi.selesai);
    _fieldSelesai->setAktif(bebas);
    const bool adaGalat = _galat.has_value();
    _teksGalat->setTeks(_galat.value_or(QString()));
    // isVisibleTo() answers for the label's own flag even before the dialog is on screen, where
    // isVisible() would be false regardless.
    if (_teksGalat->isVisibleTo(this) != adaGalat)
        _teksGalat->setVisible(adaGalat);
    _batal->setEnabled(bebas);
    _simpan->setSibuk(_sibuk);
    _simpan->setLabel(_sibuk ? QStringLiteral("Menyimpan…") : QStringLiteral("Simpan"));
    _simpan->setEnabled(bebas && adaPerubahan());
    // While it saves, the form stays: only its answer tells the page what happened, and the page
    // must reload after a save that landed.
    if (tombolTutup())
        tombolTutup()->setEnabled(bebas);
    if (dialog())
        dialog()->setBarrierDismissible(bebas);
    // Comes after the error text was shown or hidden, since that changes the height the form
    // needs.
    tataUlang();
    emit berubah();
}

// ---- actions

void FormBerkas::pilihStatus(std::optional<StatusBerkas> status)
{
    // One unit must have a status, so an empty choice is ignored there; with several it means no
    // change.
    if (satu() && !status)
        return;
    // The choice may affect more than the status field, so the whole input is passed along with
    // the units and today's date, and the controls are then refreshed from it.
    form_berkas::pilihStatus(_isi, _rows, status, QDate::currentDate());
    _perbarui();
}

void FormBerkas::setAju(std::optional<QDate> tanggal)
{
    if (_sibuk)
        return;
    _isi.aju = tanggal;
    // An untouched date and a cleared one are both empty; the flag tells them apart. It has to be
    // set before _perbarui(), which works out from the input whether there is something to save.
    _isi.ajuDiubah = true;
    _perbarui();
}

void FormBerkas::setSelesai(std::optional<QDate> tanggal)
{
    if (_sibuk)
        return;
    _isi.selesai = tanggal;
    _isi.selesaiDiubah = true;
    _perbarui();
}

QCoro::Task<void> FormBerkas::kirim()
{
    if (_sibuk || !adaPerubahan())
        co_return;
    QPointer<FormBerkas> hidup(this);
    // The snapshot is what the user confirms and also what is sent, so the question and the saved
    // data cannot drift apart.
    const IsianBerkas isi = isian();
    QCoro::Task<bool> tanya = konfirmasi()(this, QStringLiteral("Simpan ") + _jenis.label() + u'?',
                                           form_berkas::teksKonfirmasi(_rows, _jenis, isi));
    const bool ya = co_await std::move(tanya);
    // Everything may have changed while the question was open: the form destroyed, the dialog
    // closing, or another kirim() already saving. _sibuk is set right after this with no wait in
    // between, so a second call stops here. A form without a live dialog does not save.
    if (!hidup || !ya || _sibuk || !dialog() || dialog()->menutup())
        co_return;
    _sibuk = true;
    // Drops the message of an earlier failed attempt before the new one starts.
    _galat.reset();
    _perbarui();

    const FormBody body = bodyUpdateBerkas(form_berkas::items(_rows, isi), _jenis.id, _proyekId);
    QCoro::Task<BookingResult> t = simpan()(_api, body, form_berkas::detail(_rows, _jenis, isi));
    const BookingResult hasil = co_await std::move(t);
    // If the form or its dialog went away during the save, the answer is dropped without a
    // message.
    if (!hidup || !dialog() || dialog()->menutup())
        co_return;
    if (hasil.ok) {
        // Fetched before closing, because the form may go with its dialog; the message itself
        // lives in the coroutine frame. The snack therefore appears on the window, not in the
        // form.
        const QPointer<QWidget> jendela(window());
        dialog()->tutup(QVariant(true));
        if (jendela && !hasil.pesan.isEmpty())
            snack::tampil(jendela, hasil.pesan);
        co_return;
    }
    // After a failure the form stays open with the input intact, unlocked and showing the reason,
    // so the user can try again.
    _sibuk = false;
    _galat = hasil.pesan;
    _perbarui();
}

} // namespace lotwise
