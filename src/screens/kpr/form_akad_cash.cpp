/*
 * Shows the dialog that records whether a cash unit's signing has taken place, and when, and saves
 * the answer. The inputs live in _akad and _tanggal, the progress in _sibuk and _galat; code that
 * changes them calls _perbarui, which copies them into the widgets, and then emits berubah. kirim
 * asks for confirmation, saves, and either closes the dialog with true or shows the error and
 * frees the form again. The form can be destroyed while a coroutine waits, so callbacks and kirim
 * hold it through a QPointer and test that before using it.
 */
#include "screens/kpr/form_akad_cash.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "models/kpr_form.h"
#include "screens/berkas_konsumen.h"
#include "screens/kpr/konfirmasi_kpr.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/permukaan.h"
#include "widgets/snack.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// Blank text, spaces included, becomes a dash, so a fact's value is not left empty. Other text is
// returned as it came, untrimmed.
QString atauStrip(const QString &teks)
{
    return teks.trimmed().isEmpty() ? QStringLiteral("–") : teks;
}

// Lets a button start the coroutine without waiting for it: a QCoro task begins running at once
// and goes on after its Task object is dropped. The QPointer is taken by value, so the coroutine
// has its own copy.
QCoro::Task<void> kirimDari(QPointer<FormAkadCash> f)
{
    if (!f)
        co_return;
    QCoro::Task<void> t = f->kirim();
    co_await std::move(t);
}

QCoro::Task<void> berkasDari(QPointer<FormAkadCash> f)
{
    if (!f)
        co_return;
    QCoro::Task<void> t = f->bukaBerkasKonsumen();
    co_await std::move(t);
}

// The default behind simpanAkad(). Taking the shared_ptr by value keeps the api alive until the
// answer is in, even if the form is gone by then.
QCoro::Task<BookingResult> simpanBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString detail)
{
    QCoro::Task<BookingResult> t = api->simpanAkadKredit(std::move(body), std::move(detail));
    co_return co_await std::move(t);
}

QCoro::Task<bool> berkasBawaan(QWidget *konteks, QString cusId, QString prjId, UserSession sesi, QString propId)
{
    QCoro::Task<bool> t =
        lotwise::bukaBerkasKonsumen(konteks, std::move(cusId), std::move(prjId), std::move(sesi), std::move(propId));
    co_return co_await std::move(t);
}

} // namespace

// Returns a reference to one static function object, so assigning to it replaces the step for
// every form from then on. simpanAkad and bukaBerkas work the same way.
FormAkadCash::Konfirmasi &FormAkadCash::konfirmasi()
{
    static Konfirmasi f = tanyaSimpanKpr;
    return f;
}

FormAkadCash::SimpanAkad &FormAkadCash::simpanAkad()
{
    static SimpanAkad f = simpanBawaan;
    return f;
}

FormAkadCash::BukaBerkas &FormAkadCash::bukaBerkas()
{
    static BukaBerkas f = berkasBawaan;
    return f;
}

// The base class is initialised first, so the subtitle is read from `unit` before it is moved
// away. The start date is read from _unit for the same reason, which needs _unit to be declared
// ahead of _tanggal.
FormAkadCash::FormAkadCash(AkadUnit unit, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                           QWidget *parent)
    : KerangkaDialog(QStringLiteral("Catat Akad"), subjudulAkadCash(unit), nullptr, std::move(dialog), parent)
    , _unit(std::move(unit))
    , _api(std::move(api))
    , _tanggal(tanggalAkadAwal(_unit, QDate::currentDate()))
{
    setObjectName(QStringLiteral("formAkadCash"));
    setLebarMaks(kLebar);
    _bangun();
    // A tap outside or Escape asks before it drops a date that was changed.
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(),
                                  [this] { return QStringList{_tanggal.toString(Qt::ISODate)}; });
    // Marks the date as it stands after the form is built, so leaving without a change does not
    // count as dropping one.
    _pantau->tandaiAwal();
}

// Gives nullopt when the dialog closes without an answer, false for Batal and true after a
// successful save.
QCoro::Task<std::optional<bool>> FormAkadCash::buka(QWidget *konteks, AkadUnit unit, std::shared_ptr<KaveraApi> api)
{
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormAkadCash(unit, api, dp, &d);
        // If the dialog is not inside `konteks`, it would outlive it, so it is closed when
        // `konteks` is destroyed. Using the form as the receiver ends the connection together with
        // the form.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    if (!jawab)
        co_return std::nullopt;
    co_return jawab->toBool();
}

// Reads the texts back from the labels, so it returns what is shown, dashes for blank values
// included.
QList<std::pair<QString, QString>> FormAkadCash::fakta() const
{
    QList<std::pair<QString, QString>> h;
    for (const auto &[label, nilai] : _fakta)
        h.append(std::make_pair(label->teks(), nilai->teks()));
    return h;
}

// ---- building

void FormAkadCash::_bangun()
{
    const bool sempit = Layar::sempit(this);
    QPointer<FormAkadCash> hidup(this);
    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi, 14);

    // The facts box.
    auto *kotak = new Permukaan(isi, GayaPermukaan::dengan(&Tok::permukaanLembut, 12));
    kotak->setObjectName(QStringLiteral("akad.fakta"));
    auto *vk = new QVBoxLayout(kotak);
    vk->setContentsMargins(16, 14, 16, 10);
    vk->setSpacing(8);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    const QList<std::pair<QString, QString>> baris = {
        {QStringLiteral("PPJB"), teksPpjb(_unit)},
        {QStringLiteral("Harga jual"), teksHargaJual(_unit)},
        {QStringLiteral("Sudah dibayar"), teksSudahDibayar(_unit)},
        {QStringLiteral("Akad saat ini"), teksAkadSaatIni(_unit)},
    };
    _fakta.clear();
    for (int i = 0; i < baris.size(); ++i) {
        auto *label = new TeksTema(baris[i].first, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 1), kotak);
        // A fixed width lines the values up in one column. Values may wrap over several lines,
        // which is why the label is aligned to the top of its row.
        label->setFixedWidth(sempit ? 100 : 110);
        auto *nilai = new TeksTema(atauStrip(baris[i].second), GayaTeksTema::dengan(13, 500, &Tok::teks, 0), kotak);
        grid->addWidget(label, i, 0, Qt::AlignTop);
        grid->addWidget(nilai, i, 1);
        _fakta.append(std::make_pair(label, nilai));
    }
    grid->setColumnStretch(1, 1);
    vk->addLayout(grid);
    // The action lines up with the labels above it.
    GayaTombol gayaBerkas = GayaTombol::teksSaja();
    gayaBerkas.padding = 0;
    gayaBerkas.tinggi = 34;
    _berkas = new Tombol(
        QStringLiteral("Berkas Konsumen"), [hidup] { berkasDari(hidup); }, kotak, gayaBerkas,
        QStringLiteral("upload_file"));
    _berkas->setObjectName(QStringLiteral("akad.berkas"));
    auto *hb = new QHBoxLayout;
    hb->setContentsMargins(0, 0, 0, 0);
    hb->addWidget(_berkas);
    hb->addStretch(1);
    vk->addLayout(hb);
    v->addWidget(kotak);

    // The status.
    auto *labelStatus = new TeksTema(QStringLiteral("Status"), GayaTeksTema::dengan(13, 600, &Tok::teks, 1), isi);
    v->addWidget(labelStatus);
    // The segment chosen here is just a start value; _perbarui at the end of this method sets it
    // from _akad. A choice is compared with kSudah, so anything else counts as not signed.
    _status = new SegmenPil(
        {QString::fromUtf16(kSudah), QString::fromUtf16(kBelum)}, QString::fromUtf16(kSudah),
        [hidup](const QString &pilih) {
            if (hidup)
                hidup->setAkad(pilih == QStringView(kSudah));
        },
        isi);
    _status->setObjectName(QStringLiteral("akad.status"));
    auto *hs = new QHBoxLayout;
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(_status);
    hs->addStretch(1);
    v->addLayout(hs);

    // The field accepts days from the fixed lower limit up to the day the form was built, so a
    // signing in the future is not offered.
    _fieldTanggal = new DateField(
        QStringLiteral("Tanggal Akad *"), _tanggal, true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->setTanggal(d);
        },
        QDate(2015, 1, 1), QDate::currentDate(), isi);
    _fieldTanggal->setObjectName(QStringLiteral("akad.tanggal"));
    v->addWidget(_fieldTanggal);

    _peringatan = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::peringatan, 0), isi);
    _peringatan->setObjectName(QStringLiteral("akad.peringatan"));
    v->addWidget(_peringatan);
    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 0), isi);
    _teksGalat->setObjectName(QStringLiteral("akad.galat"));
    v->addWidget(_teksGalat);
    setIsi(isi);

    auto *kaki = wadah(nullptr);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            // Answers false, unlike a tap outside, which gives no answer at all. The busy test
            // repeats the disabled state, so a late call cannot close the form in the middle of a
            // save.
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("akad.batal"));
    _simpan = new Tombol(
        QStringLiteral("Simpan"), [hidup] { kirimDari(hidup); }, kaki, GayaTombol::bawaan(), QStringLiteral("check"));
    _simpan->setObjectName(QStringLiteral("akad.simpan"));
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    // Wide pushes both buttons to the right at their own size; narrow lets them share the width
    // equally.
    if (!sempit)
        h->addStretch(1);
    h->addWidget(_batal, sempit ? 1 : 0);
    h->addWidget(_simpan, sempit ? 1 : 0);
    setKaki(kaki);
    // Needs all the widgets above to exist, since it writes to each of them without a null test.
    _perbarui();
}

// Copies the whole state into the widgets, so it can be called after any change and in any number.
// The close button and the dialog are tested for null because a form may stand without them.
void FormAkadCash::_perbarui()
{
    const bool bebas = !_sibuk;
    _status->setNilai(QString::fromUtf16(_akad ? kSudah : kBelum));
    _status->setEnabled(bebas);
    _fieldTanggal->setNilai(_tanggal);
    _fieldTanggal->setEnabled(bebas);
    // Hiding the field leaves _tanggal as it is, so going to "not signed" and back shows the same
    // date again.
    _fieldTanggal->setVisible(_akad);
    const std::optional<QString> awas = peringatanBayar(_unit, _akad);
    _peringatan->setTeks(awas.value_or(QString()));
    _peringatan->setVisible(awas.has_value());
    _teksGalat->setTeks(_galat.value_or(QString()));
    _teksGalat->setVisible(_galat.has_value());
    _batal->setEnabled(bebas);
    _simpan->setSibuk(_sibuk);
    _simpan->setLabel(_sibuk ? QStringLiteral("Menyimpan…") : QStringLiteral("Simpan"));
    _simpan->setEnabled(bebas);
    // While it saves, the form stays: only its answer tells the page what happened.
    if (tombolTutup())
        tombolTutup()->setEnabled(bebas);
    if (dialog())
        dialog()->setBarrierDismissible(bebas);
    // Comes last, because lines shown or hidden above change the height the form needs.
    tataUlang();
}

// ---- actions

void FormAkadCash::setAkad(bool akad)
{
    // An unchanged value ends here, without a refresh or a signal. While a save runs the choice is
    // locked.
    if (_sibuk || akad == _akad)
        return;
    _akad = akad;
    _perbarui();
    emit berubah();
}

void FormAkadCash::setTanggal(const QDate &tanggal)
{
    // Tests validity alone; the allowed range is given to the date field.
    if (_sibuk || !tanggal.isValid())
        return;
    _tanggal = tanggal;
    _perbarui();
    emit berubah();
}

// Needs a non-null _api, whose session is passed along. The result is dropped and the form is not
// touched after the wait, so no test for its life is needed here.
QCoro::Task<void> FormAkadCash::bukaBerkasKonsumen()
{
    QCoro::Task<bool> t = bukaBerkas()(this, _unit.konsumenId(), _unit.proyekId(), _api->session, _unit.propId());
    co_await std::move(t);
}

QCoro::Task<void> FormAkadCash::kirim()
{
    if (_sibuk)
        co_return;
    QPointer<FormAkadCash> hidup(this);
    // Copied before the question is asked, so the values the user confirms are the ones in the
    // body and in the detail text, even if the form changes meanwhile.
    const bool akad = _akad;
    const QDate tanggal = _tanggal;
    QCoro::Task<bool> tanya =
        konfirmasi()(this, QStringLiteral("Simpan akad?"), konfirmasiAkadCash(_unit, akad, tanggal));
    const bool ya = co_await std::move(tanya);
    // `hidup` must be tested first, as the other tests read members. _sibuk is tested again
    // because two calls may both have passed the first test while their questions were open; the
    // one confirmed second stops here.
    if (!hidup || !ya || _sibuk || !dialog() || dialog()->menutup())
        co_return;
    // Set before the request starts, which locks the inputs and both ways out. The old error is
    // cleared so that it does not stand beside a new attempt.
    _sibuk = true;
    _galat.reset();
    _perbarui();
    emit berubah();

    QCoro::Task<BookingResult> t =
        simpanAkad()(_api, _unit.bodySimpan(akad, tanggal), detailAkadCash(_unit, akad, tanggal));
    const BookingResult hasil = co_await std::move(t);
    if (!hidup || !dialog() || dialog()->menutup())
        co_return;
    if (hasil.ok) {
        // The window is taken before closing, since the form may not be usable afterwards, and is
        // itself held weakly. _sibuk stays true on this path, so a tap while the dialog closes
        // cannot send again.
        const QPointer<QWidget> jendela(window());
        dialog()->tutup(QVariant(true));
        if (jendela && !hasil.pesan.isEmpty())
            snack::tampil(jendela, hasil.pesan);
        co_return;
    }
    // A failed save keeps the dialog open with the choice and date unchanged and the message
    // shown, so the user can try again.
    _sibuk = false;
    _galat = hasil.pesan;
    _perbarui();
    emit berubah();
}

} // namespace lotwise
