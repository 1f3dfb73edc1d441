/*
 * Shows the add or edit form for one record, built from a tab's field descriptions, and sends what
 * was entered to the save function of that tab. Typed text lives in controllers and other values
 * in a map by field key, so the body can be thrown away and rebuilt without losing input. Loading
 * installs the fields, reads their options and then allows saving. A save locks the form until the
 * answer comes; an add with an uncertain outcome is looked up in the list before it may be sent
 * again. The caller learns the outcome through a shared result.
 */
#include "screens/master/dialog_form.h"
#include "screens/master/keadaan_muat.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "services/galat.h"
#include "theme.h"
#include "utils/angka_form.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "utils/warna.h"
#include "widgets/baris_centang.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

namespace lotwise {

namespace {

// Both the value a colour field takes when the record has none and the hint inside its empty
// editor. It is also the first swatch below, so a new record opens with that swatch ringed.
const QString kWarnaAwal = QStringLiteral("#3d1a1a");
const QStringList kContohWarna{QStringLiteral("#3d1a1a"), QStringLiteral("#951a1a"), QStringLiteral("#c2410c"),
                               QStringLiteral("#b45309"), QStringLiteral("#15803d"), QStringLiteral("#0f766e"),
                               QStringLiteral("#1d4ed8"), QStringLiteral("#6d28d9")};

// Starts a task that no caller waits for. The task is moved into this coroutine's own frame and
// held there until it ends, so slots and constructors can drop the returned one. An exception that
// leaves `t` would stay in that dropped task unseen, which is why the loaders catch theirs and
// turn them into a message.
QCoro::Task<void> jalankan(QCoro::Task<void> t)
{
    co_await std::move(t);
}

// The kinds whose value lives in a text controller. It has to agree with the switch in _pasang():
// a kind listed here without a controller there would break the lookup in _isianWidget().
bool jenisTeks(JenisIsian j)
{
    return j == JenisIsian::teks || j == JenisIsian::area || j == JenisIsian::angka || j == JenisIsian::sandi ||
           j == JenisIsian::warna;
}

// Splits the stored form of a multiple choice into its ids and drops empty pieces: "3,,7" gives 3
// and 7, and an empty text gives an empty list instead of one empty id. An id therefore cannot
// contain a comma.
QStringList pecahIds(const QString &teks)
{
    QStringList h;
    for (const QString &s : teks.split(u','))
        if (!s.isEmpty())
            h.append(s);
    return h;
}

// A date kept by a field, when it reads as one after 1900.
std::optional<QDate> tanggalSah(const QString &teks)
{
    // The first ten characters are enough, so a timestamp reads as its day: "2024-03-05 00:00:00"
    // gives 5 March 2024. A valid date of 1900 or earlier, such as "1900-01-01", counts as no
    // date.
    const QString t = teks.trimmed().left(10);
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || d.year() <= 1900)
        return std::nullopt;
    return d;
}

// One round swatch of the colour field.
class ContohWarna final : public KontrolKlik {
public:
    ContohWarna(QString warna, bool pilih, std::function<void()> tap, QWidget *parent)
        : KontrolKlik(parent)
        , _warna(std::move(warna))
        , _pilih(pilih)
        , _tap(std::move(tap))
    {
        setFixedSize(24, 24);
        setToolTip(_warna);
        // The selection is mirrored in a dynamic property, so it can be read from a plain QObject
        // without knowing this class, which is local to the file.
        setProperty("dipilih", _pilih);
    }
    const QString &warna() const { return _warna; }
    // Changes the ring in place. _perbaruiPilihan() calls it for all swatches of a field at each
    // change of the text, so an unchanged one returns without a repaint.
    void setPilih(bool pilih)
    {
        if (_pilih != pilih) {
            _pilih = pilih;
            setProperty("dipilih", _pilih);
            update();
        }
    }

protected:
    void diklik() override
    {
        if (_tap)
            _tap();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The disc is inset by 2, leaving 20 of the 24 pixels. The ring's 2 pixel pen runs along a
        // circle 22 across and so covers the band from 20 to 24, just outside the disc and still
        // inside the widget.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        // A colour text that cannot be read is painted in the theme's line colour.
        p.setBrush(warnaIsianHex(_warna).value_or(Tok::aktif().garis));
        p.drawEllipse(r);
        if (_pilih) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Tok::aktif().teks, 2));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QString _warna;
    bool _pilih;
    std::function<void()> _tap;
};

} // namespace

// The title is made from the parameters `rek` and `tab`, which works because the base class is
// initialised before the members that move from them. From the body on, the parameters are spent
// and `_rek` and `_tab` are the ones to use. A present `_rek` means editing, an absent one adding;
// the rest of the class tells the two apart by that.
DialogForm::DialogForm(KlienMaster api, TabMaster tab, std::optional<RekMaster> rek, std::optional<QString> proyekId,
                       QPointer<DialogMotion> dialog, std::shared_ptr<HasilForm> hasil, QWidget *parent)
    : KerangkaDialog(rek ? QString(QStringLiteral("Ubah ") + judulKapital(tab.sebutan) + QStringLiteral(" · ") +
                                   (tab.judulBaris ? tab.judulBaris(*rek) : QString()))
                         : QString(QStringLiteral("Tambah ") + judulKapital(tab.sebutan)),
                     QStringLiteral("Langsung tersimpan di Kavera."), nullptr, std::move(dialog), parent)
    , _api(std::move(api))
    , _tab(std::move(tab))
    , _rek(std::move(rek))
    , _proyekId(std::move(proyekId))
    , _hasil(std::move(hasil))
{
    setObjectName(QStringLiteral("master.form"));
    setLebarMaks(680);
    setTinggiIkutJendela(360, 900);
    // The callbacks below hold a guarded pointer, not `this`, and do nothing once the form is
    // gone.
    QPointer<DialogForm> hidup(this);
    KakiSimpan::Opsi o;
    o.awalan = QStringLiteral("master.form");
    // The same words in a narrow window: the two buttons share the foot's width.
    o.labelSimpan = _rek ? QStringLiteral("Simpan Perubahan") : QStringLiteral("Tambah ") + judulKapital(_tab.sebutan);
    o.labelSimpanSempit = o.labelSimpan;
    o.denganGalat = true;
    // Has to exist before the first _perbaruiKaki(), which uses it without a null check.
    _kaki = new KakiSimpan(
        o, Layar::sempit(this),
        [hidup] {
            if (hidup)
                hidup->batal();
        },
        [hidup] {
            if (hidup)
                jalankan(hidup->kirim());
        });
    setKaki(_kaki);
    // The close button takes the same way out as "Batal", so the refusal in batal() during a save
    // covers both.
    if (tombolTutup())
        tombolTutup()->setAksi([hidup] {
            if (hidup)
                hidup->batal();
        });
    // The fields known beforehand are installed first, and muat() adds the ones that must be
    // fetched. A coroutine runs at once up to its first real wait, so a form with nothing to fetch
    // is ready, and has emitted selesaiMuat(), before this constructor returns.
    _pasang(_tab.form.isian);
    _bangunIsi();
    _perbaruiKaki();
    jalankan(muat());
}

DialogForm::~DialogForm()
{
    // A typed password goes with the form: its editor and its controller are emptied before
    // they are released, and the text's memory is overwritten where nothing else shares it.
    for (const IsianMaster &f : std::as_const(_isian)) {
        if (f.jenis != JenisIsian::sandi)
            continue;
        const auto it = _pengendali.find(f.kunci);
        if (it == _pengendali.end())
            continue;
        // Taken before the clearing so that this copy can become the last holder of the text.
        // fill() on a QString that is still shared would detach and blank a fresh copy, leaving
        // the old characters where they were; hence the overwrite comes after the editor and the
        // controller are emptied.
        QString sisa = it->second->teks();
        if (IsianForm *w = _teksWidget.value(f.kunci); w && w->lineEdit())
            w->lineEdit()->clear();
        it->second->lepas();
        it->second->kosongkan();
        sisa.fill(QChar(u'\0'));
    }
    // The fields listen to the controllers: they go first. Every value goes with the dialog.
    const QList<IsianForm *> isian = findChildren<IsianForm *>();
    // Done here because members are destroyed before the base class deletes child widgets: the
    // controllers would otherwise vanish while the fields still refer to them.
    qDeleteAll(isian);
}

// ---- fields and values

void DialogForm::_pasang(const QList<IsianMaster> &isian)
{
    // Gives every accepted field its starting value. A key that is already installed is skipped,
    // so keys stay unique and a fetched field cannot replace one from the description or reset
    // what it holds.
    for (const IsianMaster &f : isian) {
        if (f.hanyaTambah && _rek)
            continue;
        if (_field(f.kunci))
            continue;
        _isian.append(f);
        // Stays empty when adding, and for a field that has no way to read its value from a
        // record.
        const QString awal = _rek && f.nilaiAwal ? f.nilaiAwal(*_rek) : QString();
        switch (f.jenis) {
        case JenisIsian::teks:
        case JenisIsian::area:
        case JenisIsian::angka:
            _pengendali[f.kunci] = std::make_unique<TeksIsian>(awal);
            break;
        case JenisIsian::sandi:
            // Never prefilled, whatever the record holds.
            _pengendali[f.kunci] = std::make_unique<TeksIsian>();
            break;
        case JenisIsian::warna: {
            // The colour starts in both stores, but nilaiMentah() looks at the controller first,
            // so the copy in `_nilai` does not follow later typing. A record without a colour gets
            // the default, which is then sent with the save even if it was not touched.
            const QString w = awal.isEmpty() ? kWarnaAwal : awal;
            _nilai[f.kunci] = w;
            _pengendali[f.kunci] = std::make_unique<TeksIsian>(w);
            break;
        }
        case JenisIsian::centang:
            // Ticked for exactly "1"; an empty text or any other one, such as "true", gives "0".
            // The value is thus one of two texts from here on.
            _nilai[f.kunci] = awal == u"1" ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case JenisIsian::pilihan:
        case JenisIsian::tanggal:
        case JenisIsian::banyak:
            _nilai[f.kunci] = awal;
            break;
        }
    }
}

// The pointer leads into `_isian` and is good only until that list grows, which can happen in
// muat(). Do not keep it across a co_await; copy what is needed, as _muatAnak() does.
const IsianMaster *DialogForm::_field(const QString &kunci) const
{
    for (const IsianMaster &f : _isian)
        if (f.kunci == kunci)
            return &f;
    return nullptr;
}

bool DialogForm::_dikunci(const IsianMaster &f) const
{
    // A lock applies to existing records, and to text kinds and single choices. A date, a tick or
    // a multiple choice stays editable even if its description asks for a lock.
    return _rek && f.dikunci && f.dikunci(*_rek) && (jenisTeks(f.jenis) || f.jenis == JenisIsian::pilihan);
}

QString DialogForm::_label(const IsianMaster &f) const
{
    // A tick box gets no star: both of its states are an answer, so there is nothing to leave
    // empty.
    return f.wajib && f.jenis != JenisIsian::centang ? f.label + QStringLiteral(" *") : f.label;
}

QString DialogForm::nilaiMentah(const QString &kunci) const
{
    // The controller wins over `_nilai`, since typing changes the controller alone. Code that
    // needs the present text of a typed field has to come through here.
    const auto it = _pengendali.find(kunci);
    if (it != _pengendali.end())
        return it->second->teks();
    return _nilai.value(kunci);
}

IsianForm *DialogForm::isianTeks(const QString &kunci) const
{
    // Null for the kinds without a text editor, and while the loading or failure panel stands in
    // place of the fields. The pointer changes with each rebuild of the body.
    return _teksWidget.value(kunci);
}

// Takes a snapshot of all fields in the form the save function expects: " Melati " in a text field
// goes out as "Melati", whereas a password keeps its spaces because they may belong to it. A
// single choice also carries the label of the chosen option, empty when no option has that id.
NilaiForm DialogForm::nilaiForm() const
{
    NilaiForm n;
    for (const IsianMaster &f : _isian) {
        const QString mentah = nilaiMentah(f.kunci);
        QString v;
        switch (f.jenis) {
        case JenisIsian::teks:
        case JenisIsian::area:
        case JenisIsian::warna:
            v = mentah.trimmed();
            break;
        case JenisIsian::angka:
            // Text that does not read as a number is passed on trimmed. kirim() does not get that
            // far with it, as the field's validator refuses it first.
            v = nilaiIsian::angka(mentah).value_or(mentah.trimmed());
            break;
        case JenisIsian::sandi:
            v = mentah;
            break;
        default:
            v = mentah;
            break;
        }
        n.nilai.insert(f.kunci, v);
        if (f.jenis == JenisIsian::pilihan) {
            QString label;
            for (const PilihanMaster &p : _pilihan.value(f.kunci))
                if (p.id == v) {
                    label = p.label;
                    break;
                }
            n.teksPilihan.insert(f.kunci, label);
        }
    }
    return n;
}

void DialogForm::setTeks(const QString &kunci, const QString &teks)
{
    const auto it = _pengendali.find(kunci);
    if (it == _pengendali.end() || _mengirim)
        return;
    // The controller is changed and its editor follows. The call after it matters for colours,
    // whose swatches have to show the new choice; for other typed fields it does nothing.
    it->second->setTeks(teks);
    _perbaruiPilihan(kunci);
}

void DialogForm::pilih(const QString &kunci, const QString &id)
{
    const IsianMaster *f = _field(kunci);
    if (!f || _mengirim || _dikunci(*f))
        return;
    // Stored before the dependants are handled, because their loads read the parent's id from
    // `_nilai`. An empty id is a valid choice here: it means none, and leaves the dependants
    // without options.
    _nilai[kunci] = id;
    _perbaruiPilihan(kunci);
    jalankan(_gantiInduk(kunci));
}

void DialogForm::alihkan(const QString &kunci, const QString &id)
{
    const IsianMaster *f = _field(kunci);
    if (!f || _mengirim)
        return;
    // Adds the id if it is absent and removes it if present. With the options A, B, C and "C"
    // stored, toggling A stores "A,C", not "C,A", so the order of the clicks does not show in the
    // value.
    QStringList dipilih = pecahIds(_nilai.value(kunci));
    if (dipilih.contains(id))
        dipilih.removeAll(id);
    else
        dipilih.append(id);
    // The options' order; chosen ids that are no option go at this moment.
    QStringList h;
    for (const PilihanMaster &p : _pilihan.value(kunci))
        if (!p.id.isEmpty() && dipilih.contains(p.id) && !h.contains(p.id))
            h.append(p.id);
    _nilai[kunci] = h.join(u',');
    _perbaruiPilihan(kunci);
}

void DialogForm::setCentang(const QString &kunci, bool dicentang)
{
    if (!_field(kunci) || _mengirim)
        return;
    _nilai[kunci] = dicentang ? QStringLiteral("1") : QStringLiteral("0");
    _perbaruiPilihan(kunci);
}

void DialogForm::setTanggal(const QString &kunci, const QString &ymdTeks)
{
    if (!_field(kunci) || _mengirim)
        return;
    // An empty text clears the date; the cross beside the field relies on that.
    _nilai[kunci] = ymdTeks;
    _perbaruiPilihan(kunci);
}

// ---- loading

QCoro::Task<void> DialogForm::muat()
{
    QPointer<DialogForm> hidup(this);
    // Copied into the coroutine's frame: the dialog may be destroyed during a wait, and its
    // members with it. For the same reason `hidup` is checked after each wait before a member is
    // touched.
    const KlienMaster api = _api;
    _galat.reset();
    // Saving is off and the fields are replaced by the loading panel until the end of this method,
    // on a retry too.
    _siap = false;
    _bangunIsi();
    _perbaruiKaki();
    try {
        if (_tab.form.muatIsian && !_isianDimuat) {
            QCoro::Task<QList<IsianMaster>> t = _tab.form.muatIsian(api, _rek);
            const QList<IsianMaster> tambahan = co_await std::move(t);
            if (!hidup)
                co_return;
            _pasang(tambahan);
            // Set once the fetched fields are installed, so a retry after failed options goes
            // straight to the options and keeps these fields.
            _isianDimuat = true;
        }
        // Runs in field order, one request after another, and that order counts: a parent has to
        // stand before its dependants, because its default is stored at the end of its own round
        // and read as `induk` in theirs. When adding on a project's page, prj_id takes that
        // project first and a later dependant then asks for the options of that project.
        for (qsizetype i = 0; i < _isian.size(); ++i) {
            const IsianMaster f = _isian.at(i);
            if (!f.muatPilihan && !f.muatPilihanInduk)
                continue;
            const QString induk = f.induk ? _nilai.value(*f.induk) : QString();
            QList<PilihanMaster> opsi;
            // A loader that needs no parent goes first when a field has both. With an empty parent
            // no request is made and the list stays empty.
            if (f.muatPilihan) {
                QCoro::Task<QList<PilihanMaster>> t = f.muatPilihan(api);
                opsi = co_await std::move(t);
            } else if (!induk.isEmpty()) {
                QCoro::Task<QList<PilihanMaster>> t = f.muatPilihanInduk(api, induk);
                opsi = co_await std::move(t);
            }
            if (!hidup)
                co_return;
            // Read after the wait, so it is the value of this moment. For a record holding "7"
            // with the options 1 to 3, the list becomes 1, 2, 3 and 7; without the extra entry the
            // field would look empty, and the next toggle of a multiple choice would drop the id.
            const QString kini = _nilai.value(f.kunci);
            auto adaId = [&opsi](const QString &id) {
                return std::any_of(opsi.cbegin(), opsi.cend(), [&id](const PilihanMaster &p) { return p.id == id; });
            };
            QList<PilihanMaster> daftar = opsi;
            // The record's own choice stays offered (labelled by itself) when the list lacks it.
            if (f.jenis == JenisIsian::pilihan && !kini.isEmpty() && !adaId(kini))
                daftar.append({kini, kini});
            if (f.jenis == JenisIsian::banyak)
                for (const QString &id : pecahIds(kini))
                    if (!adaId(id))
                        daftar.append({id, id});
            _pilihan[f.kunci] = daftar;
            _galatInduk.remove(f.kunci);
            // A required choice left empty takes a default, only when adding: an edit keeps
            // what the record holds.
            if (!_rek && f.jenis == JenisIsian::pilihan && f.wajib && kini.isEmpty() && !daftar.isEmpty()) {
                // The first option, unless this is the project field and the page's own project is
                // among the options read.
                QString awal = daftar.first().id;
                if (f.kunci == u"prj_id" && _proyekId && adaId(*_proyekId))
                    awal = *_proyekId;
                _nilai[f.kunci] = awal;
            }
        }
    } catch (...) {
        if (!hidup)
            co_return;
        // One failed request puts the whole form in the failure state. Values and defaults stored
        // so far remain, and the panel's retry runs muat() again from the start of the options.
        _galat = pesanGalat(std::current_exception(), QStringLiteral("Pilihan tidak dapat dimuat."));
        _bangunIsi();
        _perbaruiKaki();
        emit selesaiMuat();
        co_return;
    }
    if (!hidup)
        co_return;
    // Must come before the two calls after it: the body shows its fields and the foot enables
    // saving only when this is true.
    _siap = true;
    _bangunIsi();
    _perbaruiKaki();
    emit selesaiMuat();
}

// Brings the fields that depend on `kunci` in line with its new value. The links may go several
// levels deep: with C under B under A, a new A clears B and C before this method first waits, so
// no stale pair of ids can be saved. The links must not form a circle, or the clearing would not
// end.
QCoro::Task<void> DialogForm::_gantiInduk(QString kunci)
{
    QPointer<DialogForm> hidup(this);
    // The dependants, in order: cleared at once (theirs too), then read one after the other.
    QList<IsianMaster> anak;
    // Copied out of `_isian`, since these descriptions are used again after waits.
    for (const IsianMaster &f : _isian)
        if (f.induk == kunci && f.muatPilihanInduk)
            anak.append(f);
    for (const IsianMaster &f : anak) {
        _nilai[f.kunci] = QString();
        _pilihan[f.kunci] = {};
        _galatInduk.remove(f.kunci);
        // Withdraws the loading notice of an earlier request. That request's answer will find
        // another parent value and be dropped without touching the notice, so it has to go here.
        _memuatInduk.remove(f.kunci);
        _perbaruiPilihan(f.kunci);
        // Clears the level below at once. Its own load then ends immediately, because the parent
        // it reads has just been emptied.
        jalankan(_gantiInduk(f.kunci));
    }
    for (const IsianMaster &f : anak) {
        QCoro::Task<void> t = _muatAnak(f.kunci);
        co_await std::move(t);
        if (!hidup)
            co_return;
    }
    emit selesaiInduk(kunci);
}

QCoro::Task<void> DialogForm::_muatAnak(QString kunci)
{
    QPointer<DialogForm> hidup(this);
    const KlienMaster api = _api;
    const IsianMaster *f = _field(kunci);
    if (!f || !f->induk || !f->muatPilihanInduk)
        co_return;
    const QString kunciInduk = *f->induk;
    const QString induk = _nilai.value(kunciInduk);
    if (induk.isEmpty())
        co_return;
    // The loader, like the parent's key above, is copied while `f` is known to be good; after the
    // wait the pointer may lead nowhere.
    const MuatPilihanInduk muat = f->muatPilihanInduk;
    _galatInduk.remove(kunci);
    _memuatInduk.insert(kunci);
    _perbaruiPilihan(kunci);
    QList<PilihanMaster> opsi;
    // A failure is kept as a text and handled after the wait, so that the checks for a closed
    // dialog and for a late answer cover failures as well as results.
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<PilihanMaster>> t = muat(api, induk);
        opsi = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Pilihan tidak dapat dimuat."));
    }
    if (!hidup)
        co_return;
    // A late answer for an earlier choice is dropped: the later choice reads its own.
    if (_nilai.value(kunciInduk) != induk)
        co_return;
    // Comes after the check for a late answer: that notice would belong to the newer request,
    // which is still running. For example, if the parent went from 3 to 5 during the wait, the
    // answer for 3 leaves "loading" in place for 5.
    _memuatInduk.remove(kunci);
    // A failed load leaves the option list as it was. Unlike muat(), a successful one picks no
    // default: after a change of parent a required dependant stays empty until the user chooses,
    // and kirim() asks for it.
    if (galat)
        _galatInduk.insert(kunci, *galat);
    else
        _pilihan[kunci] = opsi;
    _perbaruiPilihan(kunci);
}

QCoro::Task<void> DialogForm::ulangPilihan(QString kunci)
{
    // _muatAnak() removes the error before it waits, so a second press during the retry finds none
    // and returns.
    if (_mengirim || !_galatInduk.contains(kunci))
        co_return;
    QPointer<DialogForm> hidup(this);
    QCoro::Task<void> t = _muatAnak(kunci);
    co_await std::move(t);
    if (hidup)
        emit selesaiInduk(kunci);
}

// ---- layout

void DialogForm::_bangunIsi()
{
    _kontrol.clear();
    _teksWidget.clear();
    _kosongkan.clear();
    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QPointer<DialogForm> hidup(this);
    const auto ulang = [hidup] {
        if (hidup)
            jalankan(hidup->muat());
    };
    // When this puts up the loading or failure panel it returns true, and no fields are made.
    if (!pasangKeadaanMuat(v, isi, _galat, !_siap, QStringLiteral("Gagal memuat pilihan"), ulang,
                           QStringLiteral("master.form"))) {
        QList<QWidget *> tertunda;
        // Lays the waiting half-width fields out as one row. A single one gets an empty partner,
        // so it keeps its half of the width. Halves a, b, c followed by a full-width d give the
        // rows a+b, c+blank and d.
        const auto tutup = [&] {
            if (tertunda.isEmpty())
                return;
            if (tertunda.size() == 1) {
                auto *kosong = new QWidget;
                kosong->setAttribute(Qt::WA_TranslucentBackground);
                tertunda.append(kosong);
            }
            v->addWidget(new BarisForm(tertunda, {1, 1}, isi));
            v->addSpacing(14);
            tertunda.clear();
        };
        for (const IsianMaster &f : std::as_const(_isian)) {
            if (f.bagian) {
                // A section heading closes the row before it; otherwise a waiting field would end
                // up under the wrong heading.
                tutup();
                v->addSpacing(8);
                v->addWidget(judulBagianForm(*f.bagian, isi));
                v->addSpacing(10);
            }
            QWidget *w = _isianWidget(f, isi);
            _kontrol.insert(f.kunci, w);
            if (f.lebarPenuh) {
                tutup();
                v->addWidget(w);
                v->addSpacing(14);
            } else {
                tertunda.append(w);
                if (tertunda.size() == 2)
                    tutup();
            }
        }
        // Lays out a half-width field left over at the end.
        tutup();
    }
    // A body built during a save has to start out locked, as the widgets are new and know nothing
    // of the lock.
    isi->setEnabled(!_mengirim);
    _badan = isi;
    v->addStretch(1);
    setIsi(isi);
    tataUlang();
}

// Makes the control for one field, showing its stored value. The callbacks capture the key and a
// guarded form pointer, not `f`, and report through the public setters, so a click in a control
// and a call from code follow the same path and the same refusals.
QWidget *DialogForm::_isianWidget(const IsianMaster &f, QWidget *parent)
{
    QPointer<DialogForm> hidup(this);
    const QString k = f.kunci;
    const bool kunci = _dikunci(f);
    QWidget *hasil = nullptr;
    switch (f.jenis) {
    case JenisIsian::teks:
    case JenisIsian::area:
    case JenisIsian::angka:
    case JenisIsian::sandi:
    case JenisIsian::warna: {
        IsianForm::Opsi o;
        o.jenis = f.jenis == JenisIsian::angka ? IsianForm::Jenis::persen : IsianForm::Jenis::teks;
        o.label = _label(f);
        o.hint = f.jenis == JenisIsian::warna ? std::optional<QString>(kWarnaAwal) : f.petunjuk;
        o.maxLines = f.jenis == JenisIsian::area ? 4 : 1;
        const bool wajib = f.wajib;
        const JenisIsian jenis = f.jenis;
        // Takes copies of the two facts it needs, because the editor outlives this call. A colour
        // is checked for its format whether required or not, while an optional number may be
        // empty: the number check looks at non-blank text only.
        o.validator = [wajib, jenis](const QString &t) -> std::optional<QString> {
            if (jenis == JenisIsian::warna)
                return warnaIsianHex(t) ? std::nullopt : std::optional<QString>(QStringLiteral("Format #rrggbb"));
            if (wajib)
                if (std::optional<QString> g = isian::wajib(t))
                    return g;
            if (jenis == JenisIsian::angka && !t.trimmed().isEmpty() && !nilaiIsian::angka(t))
                return QStringLiteral("Tulis angka, mis. 1.250,5");
            return std::nullopt;
        };
        if (f.jenis == JenisIsian::warna)
            o.titik = [](const QString &t) { return warnaIsianHex(t); };
        if (f.jenis == JenisIsian::warna)
            o.onChanged = [hidup, k](const QString &) {
                if (hidup)
                    hidup->_perbaruiPilihan(k);
            };
        KeadaanIsian ctx;
        ctx.terkunci = kunci;
        // The editor works on the controller owned by the form, which is what lets typed text
        // survive a rebuild. The controller must therefore outlive the editor.
        auto *isian = new IsianForm(ctx, *_pengendali.at(k), o);
        isian->setObjectName(QStringLiteral("master.form.") + k);
        if (f.jenis == JenisIsian::sandi && isian->lineEdit())
            isian->lineEdit()->setEchoMode(QLineEdit::Password);
        if (f.jenis == JenisIsian::area && isian->textEdit())
            isian->textEdit()->setMinimumHeight(52);
        _teksWidget.insert(k, isian);
        if (f.jenis != JenisIsian::warna) {
            hasil = isian;
            break;
        }
        auto *w = new QWidget(parent);
        w->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        v->addWidget(isian);
        auto *deret = new QWidget(w);
        deret->setObjectName(QStringLiteral("master.form.") + k + QStringLiteral(".contoh"));
        deret->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(deret);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        // Compared without regard to case, so "#3D1A1A" typed by hand rings the swatch "#3d1a1a".
        const QString kini = nilaiMentah(k).trimmed();
        for (const QString &c : kContohWarna)
            h->addWidget(new ContohWarna(
                c, kini.compare(c, Qt::CaseInsensitive) == 0,
                [hidup, k, c] {
                    if (hidup)
                        hidup->setTeks(k, c);
                },
                deret));
        h->addStretch(1);
        v->addWidget(deret);
        hasil = w;
        break;
    }
    case JenisIsian::pilihan: {
        const QString kini = _nilai.value(k);
        const QList<PilihanMaster> semua = _pilihan.value(k);
        std::optional<QString> tampil;
        for (const PilihanMaster &p : semua)
            if (!p.id.isEmpty() && p.id == kini) {
                tampil = p.label;
                break;
            }
        // A dependant whose options are being read, or failed to be, says so in its box.
        const auto gagal = _galatInduk.constFind(k);
        const bool adaGagal = gagal != _galatInduk.cend();
        const bool dimuat = _memuatInduk.contains(k);
        // An optional choice that is empty shows the dash as its value. A required one, or one
        // whose options are loading or failed, has no value and shows the hint instead.
        if (!tampil && !f.wajib && !adaGagal && !dimuat)
            tampil = QStringLiteral("–");
        const bool wajib = f.wajib;
        const QString hint = adaGagal ? QStringLiteral("Pilihan gagal dimuat")
                             : dimuat ? QStringLiteral("Memuat pilihan…")
                                      : QStringLiteral("–");
        PickerField::Validator cek;
        // The load error is given to the field as its validation message, and validasi() further
        // down makes it appear at once instead of at the next save.
        if (adaGagal)
            cek = [pesan = *gagal]() -> std::optional<QString> { return pesan; };
        // A locked field gets no tap action at all. The menu of an open one is filled at the
        // moment of the tap, from the options the form holds then. An optional field is offered a
        // dash with an empty id, which pilih() stores as no choice.
        auto *field =
            new PickerField(_label(f), tampil, hint, QStringLiteral("expand_more"),
                            kunci ? PickerField::OnTap{} : PickerField::OnTap([hidup, k, wajib]() -> QCoro::Task<void> {
                                if (!hidup)
                                    co_return;
                                QList<PilihanMaster> entri;
                                if (!wajib)
                                    entri.append({QString(), QStringLiteral("–")});
                                for (const PilihanMaster &p : hidup->_pilihan.value(k))
                                    if (!p.id.isEmpty())
                                        entri.append(p);
                                // Looked up at the tap because _bangunIsi() registers the control
                                // after this method has returned. After a failed load it is the
                                // box around the field and its retry button.
                                QWidget *jangkar = hidup->_kontrol.value(k);
                                if (!jangkar)
                                    co_return;
                                MenuPil::Opsi opsi;
                                opsi.lebarMaks = 520;
                                if (MenuPil *m = bukaMenuIsian(
                                        jangkar, entriPilihan(entri, hidup->_nilai.value(k)),
                                        [hidup, k](const QString &id) {
                                            if (hidup)
                                                hidup->pilih(k, id);
                                        },
                                        opsi))
                                    m->setObjectName(QStringLiteral("master.form.menu"));
                            }),
                            cek);
        field->setObjectName(QStringLiteral("master.form.") + k);
        field->setEnabled(!kunci);
        if (!adaGagal) {
            hasil = field;
            break;
        }
        // From here on the field is wrapped together with a retry button for this one list, so the
        // user need not choose the parent again.
        field->validasi();
        auto *w = new QWidget(parent);
        w->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(field);
        auto *ulang = new Tombol(
            QStringLiteral("Coba lagi"),
            [hidup, k] {
                if (hidup)
                    jalankan(hidup->ulangPilihan(k));
            },
            w, GayaTombol::teksSaja(), QStringLiteral("refresh"));
        ulang->setObjectName(QStringLiteral("master.form.") + k + QStringLiteral(".ulang"));
        v->addWidget(ulang, 0, Qt::AlignLeft);
        hasil = w;
        break;
    }
    case JenisIsian::tanggal: {
        // A stored text that does not read as a date shows as an empty field, and then there is no
        // cross to clear it.
        const std::optional<QDate> d = tanggalSah(_nilai.value(k));
        const int tahun = QDate::currentDate().year();
        auto *w = new QWidget(parent);
        w->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        auto *field = new DateField(
            _label(f), d.value_or(QDate()), !_mengirim,
            [hidup, k](const QDate &pilih) {
                if (hidup)
                    hidup->setTanggal(k, ymd(pilih));
            },
            QDate(1920, 1, 1), QDate(tahun + 5, 1, 1));
        field->setKosong(QStringLiteral("–"), QDate(tahun - 25, 1, 1));
        field->setObjectName(QStringLiteral("master.form.") + k);
        h->addWidget(field, 1);
        if (d) {
            auto *hapus = new IkonBulat(QStringLiteral("close"), QStringLiteral("Kosongkan"), [hidup, k] {
                if (hidup)
                    hidup->setTanggal(k, QString());
            });
            hapus->setObjectName(QStringLiteral("master.form.") + k + QStringLiteral(".kosongkan"));
            hapus->setVisible(!_mengirim);
            // Remembered so that _perbaruiKaki() can hide the cross during a save without a
            // rebuild.
            _kosongkan.append(hapus);
            h->addWidget(hapus, 0, Qt::AlignVCenter);
        }
        hasil = w;
        break;
    }
    case JenisIsian::banyak: {
        const QStringList dipilih = pecahIds(_nilai.value(k));
        const QList<PilihanMaster> semua = _pilihan.value(k);
        auto *w = new QWidget(parent);
        w->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        // Counts the stored ids. Ids missing from the read options were added to the list by
        // muat(), so they have chips of their own and the count matches what is marked.
        auto *label = new TeksTema(_label(f) + QStringLiteral(" · ") + QString::number(dipilih.size()) +
                                       QStringLiteral(" dipilih"),
                                   GayaTeksTema::dengan(12, 600, &Tok::teksSekunder), w);
        label->setObjectName(QStringLiteral("master.form.") + k + QStringLiteral(".label"));
        v->addWidget(label);
        if (f.petunjuk)
            v->addWidget(new TeksTema(*f.petunjuk, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), w));
        if (semua.isEmpty()) {
            v->addWidget(
                new TeksTema(QStringLiteral("Tidak ada pilihan"), GayaTeksTema::dengan(13, 400, &Tok::teksRedup), w));
        } else {
            auto *deret = new DeretChip({}, w, 6);
            deret->setObjectName(QStringLiteral("master.form.") + k);
            GayaChipPil g = GayaChipPil::bawaan();
            g.tinggi = 30;
            for (const PilihanMaster &p : semua) {
                if (p.id.isEmpty())
                    continue;
                deret->tambah(new ChipPil(
                    p.label, dipilih.contains(p.id),
                    [hidup, k, id = p.id] {
                        if (hidup)
                            hidup->alihkan(k, id);
                    },
                    std::nullopt, QString(), false, nullptr, g));
            }
            v->addWidget(deret);
        }
        hasil = w;
        break;
    }
    case JenisIsian::centang: {
        auto *b = new BarisCentang(
            f.label,
            [hidup, k](bool c) {
                if (hidup)
                    hidup->setCentang(k, c);
            },
            parent, f.petunjuk ? GayaBarisCentang::kartu() : GayaBarisCentang::bawaan());
        b->setObjectName(QStringLiteral("master.form.") + k);
        if (f.petunjuk)
            b->setSubjudul(*f.petunjuk);
        b->setDicentang(_nilai.value(k) == u"1");
        hasil = b;
        break;
    }
    }
    // Some of the controls above are made without a parent; this gives all of them the same owner,
    // the body.
    if (hasil)
        hasil->setParent(parent);
    return hasil;
}

// Brings the controls in line after a value changed. Before the form is ready it does nothing,
// since muat() builds the body itself at the end.
void DialogForm::_perbaruiPilihan(const QString &kunci)
{
    const IsianMaster *f = _field(kunci);
    if (!f || !_siap)
        return;
    if (f->jenis == JenisIsian::warna) {
        // Only the swatches follow the text: the field keeps its focus.
        const QString kini = nilaiMentah(kunci).trimmed();
        // The swatch class has no meta-object of its own, so findChildren() cannot look for it by
        // type; hence the walk over all children with a dynamic_cast.
        if (QWidget *w = _kontrol.value(kunci))
            for (QObject *o : w->findChildren<QObject *>())
                if (auto *c = dynamic_cast<ContohWarna *>(o))
                    c->setPilih(kini.compare(c->warna(), Qt::CaseInsensitive) == 0);
        return;
    }
    // An editor already shows what its controller holds, and a rebuild here would take the focus
    // away in the middle of typing.
    if (jenisTeks(f->jenis))
        return;
    // A choice, a chip, a box or a date: the body is laid out again (typed texts stay in their
    // controllers).
    _bangunIsi();
}

// Applies the state flags to everything outside the fields' contents: the foot, the lock on the
// body, the crosses and the close button. Call it after each change of `_siap`, `_mengirim`,
// `_perluPeriksa` or `_pesan`, as nothing else passes those on.
void DialogForm::_perbaruiKaki()
{
    _kaki->perbarui(std::nullopt, _mengirim, _siap && !_mengirim, Layar::sempit(this), _pesan);
    // While an earlier add is still unclear the button offers a check, and kirim() follows the
    // same flag, so the label and the action agree.
    if (_perluPeriksa && !_mengirim)
        _kaki->tombolSimpan()->setLabel(QStringLiteral("Periksa Kavera"));
    if (_badan)
        _badan->setEnabled(!_mengirim);
    for (const QPointer<QWidget> &w : std::as_const(_kosongkan))
        if (w)
            w->setVisible(!_mengirim);
    // While a save runs the form cannot close: not by Escape, "Batal" nor "Tutup".
    if (dialog())
        dialog()->setBarrierDismissible(false);
    if (tombolTutup())
        tombolTutup()->setEnabled(!_mengirim);
    tataUlang();
    // The lock line and the buttons change height: measured again once their layouts ran.
    QTimer::singleShot(0, this, [this] { tataUlang(); });
}

void DialogForm::batal()
{
    if (_mengirim)
        return;
    if (dialog())
        dialog()->tutup();
}

// ---- saving

QCoro::Task<void> DialogForm::kirim()
{
    if (_mengirim || !_siap)
        co_return;
    QPointer<DialogForm> hidup(this);
    _pesan.reset();
    // As long as the last add is unclear, a press looks for the record and sends nothing, which
    // prevents a second copy of it.
    if (_perluPeriksa) {
        QCoro::Task<void> p = _periksa(nilaiForm());
        co_await std::move(p);
        co_return;
    }
    bool sah = true;
    // Goes through all editors without stopping at the first bad one, so each shows its own
    // message in one press.
    for (const QPointer<IsianForm> &w : std::as_const(_teksWidget))
        if (w && !w->validasi())
            sah = false;
    if (!sah) {
        _perbaruiKaki();
        emit selesaiKirim();
        co_return;
    }
    // The pickers and chips have no required check of their own, so an empty one is reported in
    // the foot, one at a time in field order.
    for (const IsianMaster &f : std::as_const(_isian))
        if (f.wajib && (f.jenis == JenisIsian::pilihan || f.jenis == JenisIsian::banyak) &&
            _nilai.value(f.kunci).isEmpty()) {
            _pesan = QStringLiteral("Pilih ") + f.label.toLower() + u'.';
            _perbaruiKaki();
            emit selesaiKirim();
            co_return;
        }
    // Fixed before the lock and the wait; a later _periksa() compares the list with exactly what
    // was sent.
    const NilaiForm nilai = nilaiForm();
    // Set before the first wait, so a second press returns at the top and closing is refused while
    // the request is under way.
    _mengirim = true;
    _perbaruiKaki();
    const KlienMaster api = _api;
    // Set before the request goes out, not after the answer: even if the dialog is destroyed
    // during the wait, the shared result already tells the caller that stored data may have
    // changed.
    _hasil->ditulis = true;
    QCoro::Task<BookingResult> t = _tab.form.simpan(api, _rek, nilai, _proyekId);
    const BookingResult hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    _mengirim = false;
    if (hasil.ok) {
        _hasil->tersimpan = true;
        // The message is shown on the dialog's parent, since the dialog itself closes a few lines
        // on.
        QWidget *konteks = dialog() ? dialog()->parentWidget() : nullptr;
        if (konteks)
            snack::tampil(konteks, _rek ? QString(QStringLiteral("Data ") + _tab.sebutan + QStringLiteral(" disimpan."))
                                        : QString(judulKapital(_tab.sebutan) + QStringLiteral(" ditambahkan.")));
        emit selesaiKirim();
        if (dialog())
            dialog()->tutup(QVariant(true));
        co_return;
    }
    // Applies to adding only. An edit with an uncertain outcome goes on to the plain message below
    // and can be sent again, as it addresses a record that already exists.
    if (hasil.takPasti && !_rek) {
        // Kavera may hold the new record: look for it before another add is offered.
        _perluPeriksa = true;
        QCoro::Task<void> p = _periksa(nilai);
        co_await std::move(p);
        co_return;
    }
    // Part of the save is stored: the page reads its rows again once the form closes.
    if (hasil.sebagian)
        _hasil->tersimpan = true;
    _pesan = hasil.pesan;
    _perbaruiKaki();
    emit selesaiKirim();
}

// Reads the tab's list and looks for the record that was sent. There are three ends: the list
// cannot be read, and the next press checks again; the record is found, and the form closes as
// after a normal save; or it is not found, and the next press sends it again. `nilai` is taken by
// value because it must last through the wait.
QCoro::Task<void> DialogForm::_periksa(NilaiForm nilai)
{
    QPointer<DialogForm> hidup(this);
    const KlienMaster api = _api;
    // Locked again, since kirim() has released the lock by the time it calls this.
    _mengirim = true;
    _pesan = QStringLiteral("Hasil penyimpanan belum pasti. Memeriksa data di Kavera…");
    _perbaruiKaki();
    std::optional<QList<RekMaster>> baris;
    QString galat;
    try {
        QCoro::Task<QList<RekMaster>> t = _tab.muatDaftar(api, _proyekId);
        baris = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Data tidak dapat diperiksa."));
    }
    if (!hidup)
        co_return;
    _mengirim = false;
    // `_perluPeriksa` stays true on this path, so the button keeps offering the check.
    if (!baris) {
        _pesan = QStringLiteral("Hasil penyimpanan belum pasti dan data belum dapat diperiksa (") + galat +
                 QStringLiteral("). Periksa lagi sebelum mengirim ulang.");
        _perbaruiKaki();
        emit selesaiKirim();
        co_return;
    }
    // The record is there when a row gives back every non-empty text that was sent.
    const auto cocok = [this, &nilai](const RekMaster &r) {
        int dibanding = 0;
        for (const IsianMaster &f : std::as_const(_isian)) {
            // The typed texts name the record; choices and colours may hold a default Kavera
            // reads back otherwise.
            if (!f.nilaiAwal ||
                (f.jenis != JenisIsian::teks && f.jenis != JenisIsian::area && f.jenis != JenisIsian::angka))
                continue;
            const QString dikirim = nilai[f.kunci];
            if (dikirim.isEmpty())
                continue;
            if (f.nilaiAwal(r).trimmed().compare(dikirim, Qt::CaseInsensitive) != 0)
                return false;
            ++dibanding;
        }
        // Without this a form that sent no comparable text would match the first row of the list
        // and be reported as saved.
        return dibanding > 0;
    };
    const bool ada = std::any_of(baris->cbegin(), baris->cend(), cocok);
    if (ada) {
        _perluPeriksa = false;
        _hasil->tersimpan = true;
        QWidget *konteks = dialog() ? dialog()->parentWidget() : nullptr;
        if (konteks)
            snack::tampil(konteks, judulKapital(_tab.sebutan) + QStringLiteral(" ditambahkan."));
        emit selesaiKirim();
        if (dialog())
            dialog()->tutup(QVariant(true));
        co_return;
    }
    // Cleared before the foot is refreshed, so the next press of the button is an ordinary save.
    _perluPeriksa = false;
    _pesan = QStringLiteral("Data belum tersimpan di Kavera. Tekan ") + QStringLiteral("Tambah ") +
             judulKapital(_tab.sebutan) + QStringLiteral(" untuk mengirim lagi.");
    _perbaruiKaki();
    emit selesaiKirim();
}

QCoro::Task<HasilForm> bukaForm(QWidget *konteks, KlienMaster api, TabMaster tab, std::optional<RekMaster> rek,
                                std::optional<QString> proyekId)
{
    // Shared between the form, which writes to it, and this coroutine, which reads it after the
    // dialog has closed. What the dialog returns is ignored: closing by "Batal" after a partly
    // stored save gives no value there, yet the flags set on the way still reach the caller.
    auto hasil = std::make_shared<HasilForm>();
    std::function<QWidget *(DialogMotion &)> bangun = [api, tab, rek, proyekId, hasil](DialogMotion &d) -> QWidget * {
        return new DialogForm(api, tab, rek, proyekId, QPointer<DialogMotion>(&d), hasil);
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), false);
    co_await std::move(t);
    co_return *hasil;
}

} // namespace lotwise
