/*
 * Builds the dialog that creates or changes a miscellaneous receipt, and saves it. The form owns
 * the typed texts as TeksIsian objects and keeps dates, method and flags as plain members; fields
 * report changes through callbacks, and _perbarui pushes the members back out to the widgets. buka
 * shows the dialog and awaits its answer. simpan validates, gives SimpanRekam the record builder
 * and the number check, then either closes the dialog with the stored receipt or keeps it open
 * with the failure. Callbacks and coroutines hold the form through QPointer, because it can go
 * away while they wait.
 */
#include "screens/kwitansi_lain/form_kwitansi_lain.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "models/penjualan.h"
#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/galat_tampak.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/pilih_segmen.h"
#include "widgets/saran_field.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// The receipt numbers alone, for the number field's proposal; none when they could not be
// gathered, so that the field still shows the pattern (the save tells the cashier).
QCoro::Task<QStringList> nomorSaja(HasilBersama<QList<NomorDipakai>> dipakai)
{
    QList<NomorDipakai> pasangan;
    try {
        pasangan = co_await dipakai;
    } catch (...) {
        co_return QStringList();
    }
    QStringList hasil;
    hasil.reserve(pasangan.size());
    for (const NomorDipakai &n : pasangan)
        hasil.append(n.kuitansi);
    co_return hasil;
}

// Zero becomes an empty text, so the amount field of a receipt without an amount opens blank and
// not with a typed 0.
QString ribuanAtauKosong(qint64 n)
{
    return n == 0 ? QString() : ribuan(n);
}

} // namespace

// Suggestions only: the sole check on the kind is wajib, so a kind that is not in this list is
// accepted too. The list is static, which keeps the returned reference valid for as long as the
// program runs.
const QStringList &FormKwitansiLain::saranJenis()
{
    static const QStringList s{
        QStringLiteral("Biaya Lain-lain"),      QStringLiteral("Biaya Administrasi"),
        QStringLiteral("Biaya Pasang Listrik"), QStringLiteral("Biaya Tambah Daya Listrik"),
        QStringLiteral("Biaya Air / PDAM"),     QStringLiteral("Biaya Renovasi / Tambah Bangunan"),
        QStringLiteral("Biaya Balik Nama"),     QStringLiteral("Biaya BPHTB"),
        QStringLiteral("Biaya Notaris"),        QStringLiteral("Biaya Pindah Unit"),
        QStringLiteral("Denda Keterlambatan"),
    };
    return s;
}

// The one rule for the automatic purpose. The constructor compares a stored purpose with it and
// _susunGuna writes with it; if the two used different rules, an untouched automatic text would be
// taken for a typed one when the receipt is opened again.
QString FormKwitansiLain::gunaOtomatis(const QString &jenis, const QString &tipe, const QString &blok,
                                       const QString &nama)
{
    return gunaKwitansiLain(jenis, tipe, blok, nama);
}

// Blanks alone count as empty, in line with _rekam, which trims the texts: "   " would otherwise
// pass here and be stored as an empty name.
std::optional<QString> FormKwitansiLain::wajib(const QString &teks)
{
    if (teks.trimmed().isEmpty())
        return QStringLiteral("Wajib diisi");
    return std::nullopt;
}

// The base class is built before the members, so the title still reads masukan before _m takes its
// contents. In the body the order matters too: texts, dates and _gunaManual must be set before
// _bangun, which hands them to the fields and shows the mode line from them.
FormKwitansiLain::FormKwitansiLain(Masukan masukan, QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(masukan.asal ? QStringLiteral("Ubah Kwitansi ") + masukan.asal->nomor
                                  : QStringLiteral("Buat Kwitansi Lain-lain"),
                     {}, nullptr, std::move(dialog), parent)
    , _m(std::move(masukan))
    , _asal(_m.asal)
{
    setObjectName(QStringLiteral("formKwitansiLain"));
    setLebarMaks(kLebar);
    // Derived before _bangun, which passes it to the number field. The full pairs stay in
    // _m.dipakai for the check at saving, which also needs to know who uses a number.
    if (_m.dipakai.sah())
        _nomorDipakai = HasilBersama<QStringList>(nomorSaja(_m.dipakai));
    const auto teks = [](const QString &t) { return std::make_unique<TeksIsian>(t); };
    _nomor = teks(_asal ? _asal->nomor : QString());
    _nama = teks(_asal ? _asal->nama : QString());
    _blok = teks(_asal ? _asal->blok : QString());
    _tipe = teks(_asal ? _asal->tipe : QString());
    _jenis = teks(_asal ? _asal->jenis : QString());
    _guna = teks(_asal ? _asal->guna : QString());
    _jumlah = teks(_asal ? ribuanAtauKosong(_asal->nominal) : QString());
    _bank = teks(_asal ? _asal->bankPengirim : QString());
    _catatan = teks(_asal ? _asal->catatan : QString());
    _tanggal = _asal ? _asal->tanggal.date() : QDate::currentDate();
    _transfer = _asal && _asal->transfer();
    // A receipt that has no transfer date starts from the receipt date, so switching it to
    // transfer shows a usable date at once.
    _tglTransfer = _asal && _asal->tanggalTransfer ? *_asal->tanggalTransfer : _tanggal;
    // Nothing stored says whether the purpose was typed, so it is worked out: if the stored text
    // equals what the rule gives for the stored kind, type, block and name, it stays automatic and
    // follows later changes; any difference marks it as typed and it is left alone. A new receipt
    // starts automatic.
    _gunaManual = _asal && _asal->guna != gunaOtomatis(_asal->jenis, _asal->tipe, _asal->blok, _asal->nama);
    _bangun();
    // A tap outside or Escape asks before it drops what was typed.
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(), [this] {
        // The state that counts as typed work: both dates, the method and the nine texts. A new
        // input has to be added here too, or closing would not ask about a change made in it.
        QStringList v{_tanggal.toString(Qt::ISODate), _tglTransfer.toString(Qt::ISODate),
                      _transfer ? QStringLiteral("1") : QStringLiteral("0")};
        for (TeksIsian *t : {_nomor.get(), _nama.get(), _blok.get(), _tipe.get(), _jenis.get(), _guna.get(),
                             _jumlah.get(), _bank.get(), _catatan.get()})
            v << t->teks();
        return v;
    });
    // The starting state is taken after _bangun, so whatever the fields do to their texts while
    // being built is not mistaken for the cashier's typing.
    _pantau->tandaiAwal();
    _perbarui();
}

FormKwitansiLain::~FormKwitansiLain()
{
    // The fields listen to their texts: they go first, after giving up the focus.
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // Left to Qt, the child widgets would be deleted by the base class destructor, after the text
    // members they refer to are already destroyed. Deleting the content here reverses that order.
    delete _isi;
    _isi = nullptr;
    for (TeksIsian *t : {_nomor.get(), _nama.get(), _blok.get(), _tipe.get(), _jenis.get(), _guna.get(), _jumlah.get(),
                         _bank.get(), _catatan.get()})
        t->lepas();
}

// Completes with the stored receipt, or with nothing when the dialog closes without one. The
// inputs are taken by value because a coroutine outlives the call's temporaries while it is
// suspended.
QCoro::Task<std::optional<KwitansiLain>> FormKwitansiLain::buka(QWidget *konteks, Masukan masukan)
{
    std::function<QWidget *(DialogMotion &)> bangun = [konteks, masukan](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormKwitansiLain(masukan, dp, &d);
        // When the dialog does not sit beneath konteks, destroying konteks would leave it open, so
        // it is closed by hand. Beneath konteks it is destroyed along with it and needs no
        // connection.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), false);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // Only simpan closes the dialog with a KwitansiLain; a close without a value, as from "Batal",
    // ends up here as nothing.
    if (!jawab || !jawab->canConvert<KwitansiLain>())
        co_return std::nullopt;
    co_return jawab->value<KwitansiLain>();
}

// ---- building

void FormKwitansiLain::_bangun()
{
    // The callbacks below hold the form weakly, so one that runs after the form is gone does
    // nothing.
    QPointer<FormKwitansiLain> hidup(this);
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("kwtLain.isi"));
    _isi = isi;
    auto *v = tumpuk(isi);
    const KeadaanIsian ctx;
    const auto opsi = [](const QString &label, const QString &ikon, std::optional<QString> hint = std::nullopt) {
        IsianForm::Opsi o;
        o.label = label;
        o.ikon = ikon;
        o.hint = std::move(hint);
        return o;
    };

    // where it is kept
    auto *info =
        new TeksTema(judulKapital(_m.proyek.nama) + QStringLiteral(" · tidak dicatat ke Kavera, tersimpan di aplikasi"),
                     GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), isi);
    info->setObjectName(QStringLiteral("kwtLain.info"));
    v->addWidget(info);
    v->addSpacing(14);

    // date and number
    _fieldTanggal = new DateField(
        QStringLiteral("Tanggal Kwitansi"), _tanggal, true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->setTanggal(d);
        },
        QDate(2020, 1, 1), QDate(2100, 1, 1));
    _fieldTanggal->setObjectName(QStringLiteral("kwtLain.tanggal"));
    _fieldNomor = new IsianKwt(*_nomor, _m.formatKwt, _nomorDipakai, _tanggal, true, isi);
    _fieldNomor->setObjectName(QStringLiteral("kwtLain.nomor"));
    // The number field keeps room for an example number beside its "Pakai berikutnya"; where the
    // row can't give it that, the two fields stand one above the other.
    {
        const QFontMetrics fm(Tema::aktif().fontPx(14.5));
        _fieldNomor->setMinimumWidth(kMulaiTeksKotakField + fm.horizontalAdvance(QStringLiteral("mis. 38490")) +
                                     _fieldNomor->tombolBerikutnya()->sizeHint().width() + 16);
        _fieldTanggal->setMinimumWidth(_fieldTanggal->sizeHint().width());
    }
    v->addWidget(new BarisForm({_fieldTanggal, _fieldNomor}, {}, isi));
    v->addSpacing(14);

    // the payer
    IsianForm::Opsi on = opsi(QStringLiteral("Telah terima dari *"), QStringLiteral("person"));
    on.validator = &FormKwitansiLain::wajib;
    // Also used by block and type below: each of the three is a source of the automatic purpose,
    // as is the kind, which has its own callback.
    on.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_susunGuna();
    };
    _fieldNama = new IsianForm(ctx, *_nama, on, isi);
    _fieldNama->setObjectName(QStringLiteral("kwtLain.nama"));
    v->addWidget(_fieldNama);
    v->addSpacing(14);

    // block and type
    IsianForm::Opsi ob = opsi(QStringLiteral("Blok (opsional)"), QStringLiteral("home"), QStringLiteral("mis. DG-28"));
    ob.onChanged = on.onChanged;
    _fieldBlok = new IsianForm(ctx, *_blok, ob, isi);
    _fieldBlok->setObjectName(QStringLiteral("kwtLain.blok"));
    IsianForm::Opsi ot =
        opsi(QStringLiteral("Tipe (opsional)"), QStringLiteral("straighten"), QStringLiteral("mis. 32/60 Anggrek"));
    ot.onChanged = on.onChanged;
    _fieldTipe = new IsianForm(ctx, *_tipe, ot, isi);
    _fieldTipe->setObjectName(QStringLiteral("kwtLain.tipe"));
    v->addWidget(new BarisForm({_fieldBlok, _fieldTipe}, {}, isi));
    v->addSpacing(14);

    // the kind, with its suggestions
    _fieldJenis = new SaranField(*_jenis, QStringLiteral("Jenis biaya *"), saranJenis(), isi);
    _fieldJenis->setObjectName(QStringLiteral("kwtLain.jenis"));
    _fieldJenis->lineEdit()->setPlaceholderText(QStringLiteral("mis. Biaya Pasang Listrik"));
    _fieldJenis->setBerubah([hidup] {
        if (hidup)
            hidup->_susunGuna();
    });
    v->addWidget(_fieldJenis);
    // The kind is a SaranField and not an IsianForm, so it is not in the validation loop;
    // _validasi writes its message here. Hidden until then, the line takes no room.
    _galatJenis = new TeksTema(QString(), GayaTeksTema::dengan(12, 400, &Tok::bahaya, 2), isi);
    _galatJenis->setObjectName(QStringLiteral("kwtLain.galatJenis"));
    _galatJenis->setContentsMargins(14, 4, 14, 0);
    _galatJenis->hide();
    v->addWidget(_galatJenis);
    v->addSpacing(14);

    // the purpose, with its mode line
    IsianForm::Opsi og = opsi(QStringLiteral("Untuk pembayaran *"), QStringLiteral("description"));
    og.maxLines = 3;
    og.validator = &FormKwitansiLain::wajib;
    // Fires for typing, but possibly also for texts that _susunGuna writes; _gunaDiketik tells the
    // two apart by _menulisGuna.
    og.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_gunaDiketik();
    };
    _fieldGuna = new IsianForm(ctx, *_guna, og, isi);
    _fieldGuna->setObjectName(QStringLiteral("kwtLain.guna"));
    v->addWidget(_fieldGuna);
    _modeGuna = new TeksTema(teksMode(), GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), isi);
    _modeGuna->setObjectName(QStringLiteral("kwtLain.modeGuna"));
    _modeGuna->setContentsMargins(14, 2, 14, 0);
    v->addWidget(_modeGuna);
    v->addSpacing(14);

    // the amount
    IsianForm::Opsi oj;
    oj.jenis = IsianForm::Jenis::uang;
    oj.label = QStringLiteral("Uang sejumlah *");
    oj.hint = QStringLiteral("0");
    oj.prefix = QStringLiteral("Rp ");
    oj.tebal = true;
    // Refuses zero and below, so a receipt is not sent without a positive amount. _rekam reads the
    // amount with the same parseRibuan, so what is checked is what is stored.
    oj.validator = [](const QString &t) -> std::optional<QString> {
        if (parseRibuan(t) <= 0)
            return QStringLiteral("Isi jumlah uang");
        return std::nullopt;
    };
    _fieldJumlah = new IsianForm(ctx, *_jumlah, oj, isi);
    _fieldJumlah->setObjectName(QStringLiteral("kwtLain.jumlah"));
    v->addWidget(_fieldJumlah);
    v->addSpacing(14);

    // the method
    _metode = new PilihSegmen([hidup] { return hidup && hidup->_transfer ? 1 : 0; },
                              [hidup](int i) {
                                  if (hidup)
                                      hidup->setTransfer(i == 1);
                              },
                              isi);
    _metode->setObjectName(QStringLiteral("kwtLain.metode"));
    // The order is tied to the two functions above: index 0 is cash and index 1 is transfer.
    // Swapping the entries would store the opposite method.
    _metode->setOpsi({{QStringLiteral("Tunai"), QStringLiteral("payments")},
                      {QStringLiteral("Transfer"), QStringLiteral("account_balance")}},
                     true);
    v->addWidget(_metode);

    // the transfer's bank and date
    auto *wadahTf = wadah(isi);
    auto *vt = tumpuk(wadahTf);
    // The gap above the bank row lies inside the part that opens and closes, so a cash receipt
    // shows no empty strip there. The failure text below does the same with its 12.
    vt->setContentsMargins(0, 14, 0, 0);
    _fieldBank = new IsianForm(
        ctx, *_bank,
        opsi(QStringLiteral("Transfer dari Bank"), QStringLiteral("account_balance"), QStringLiteral("mis. BCA")),
        wadahTf);
    _fieldBank->setObjectName(QStringLiteral("kwtLain.bank"));
    _fieldTglTransfer = new DateField(
        QStringLiteral("Tanggal Transfer"), _tglTransfer, true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->setTanggalTransfer(d);
        },
        QDate(2020, 1, 1), QDate(2100, 1, 1));
    _fieldTglTransfer->setObjectName(QStringLiteral("kwtLain.tanggalTransfer"));
    vt->addWidget(new BarisForm({_fieldBank, _fieldTglTransfer}, {}, wadahTf));
    _munculTransfer = new MunculAnak(wadahTf, isi);
    // The part changes its height as it opens and closes; eventFilter hears each resize and has
    // the dialog laid out again.
    _munculTransfer->installEventFilter(this);
    _munculTransfer->setTampil(_transfer, false);
    v->addWidget(_munculTransfer);
    v->addSpacing(14);

    // the note
    _fieldCatatan =
        new IsianForm(ctx, *_catatan, opsi(QStringLiteral("Catatan (opsional)"), QStringLiteral("notes")), isi);
    _fieldCatatan->setObjectName(QStringLiteral("kwtLain.catatan"));
    v->addWidget(_fieldCatatan);

    // the last failure
    auto *wadahGalat = wadah(isi);
    auto *vg = tumpuk(wadahGalat);
    vg->setContentsMargins(0, 12, 0, 0);
    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(13, 600, &Tok::bahaya, 0), wadahGalat);
    _teksGalat->setObjectName(QStringLiteral("kwtLain.galat"));
    vg->addWidget(_teksGalat);
    _munculGalat = new MunculAnak(wadahGalat, isi);
    _munculGalat->installEventFilter(this);
    v->addWidget(_munculGalat);

    setIsi(isi);
    setKaki(_bangunKaki());
}

QWidget *FormKwitansiLain::_bangunKaki()
{
    auto *kaki = wadah(nullptr);
    kaki->setObjectName(QStringLiteral("kwtLain.kaki"));
    QPointer<FormKwitansiLain> hidup(this);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            // "Batal" does nothing during a save, so the dialog can't be closed from here while
            // the answer is still on its way.
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup();
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("kwtLain.batal"));
    _simpanTombol = new Tombol(
        _asal ? QStringLiteral("Simpan Perubahan") : QStringLiteral("Simpan & Cetak"),
        [hidup] {
            if (hidup)
                hidup->simpan();
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("save"));
    _simpanTombol->setObjectName(QStringLiteral("kwtLain.simpan"));
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addStretch(1);
    h->addWidget(_batal);
    h->addWidget(_simpanTombol);
    return kaki;
}

// Only reacts to the two parts that open and close. The event is passed on in every case, so the
// parts and the frame still handle their own resize.
bool FormKwitansiLain::eventFilter(QObject *o, QEvent *e)
{
    if ((o == _munculTransfer || o == _munculGalat) && e->type() == QEvent::Resize)
        tataUlang();
    return KerangkaDialog::eventFilter(o, e);
}

// ---- state

QString FormKwitansiLain::guna() const
{
    return _guna->teks();
}

QString FormKwitansiLain::teksMode() const
{
    return _gunaManual ? QStringLiteral("Diketik sendiri")
                       : QStringLiteral("Otomatis dari jenis biaya, tipe, blok & nama — boleh diubah");
}

// Called when the payer, block, type or kind changes. A typed purpose is never overwritten.
void FormKwitansiLain::_susunGuna()
{
    if (_gunaManual)
        return;
    // Marks the write as the form's own. Without it, a change reported during setTeks would look
    // like typing, set _gunaManual and stop the purpose from following its sources after the first
    // letter.
    _menulisGuna = true;
    _guna->setTeks(gunaOtomatis(_jenis->teks(), _tipe->teks(), _blok->teks(), _nama->teks()));
    _menulisGuna = false;
}

void FormKwitansiLain::_gunaDiketik()
{
    if (_menulisGuna)
        return;
    // Clearing the field returns it to automatic. The text is not filled in at that moment, which
    // would fight the cashier who clears it to type anew; the next change of payer, block, type or
    // kind composes it.
    const bool manual = !_guna->teks().trimmed().isEmpty();
    if (manual == _gunaManual)
        return;
    _gunaManual = manual;
    _modeGuna->setTeks(teksMode());
    emit berubah();
}

void FormKwitansiLain::setTanggal(const QDate &tanggal)
{
    if (!tanggal.isValid())
        return;
    // The transfer date follows the receipt date until it is set apart. With both on 3 May, moving
    // the receipt to 5 May moves both; with a transfer on 2 May, that date stays. For cash it
    // always follows. The comparison needs the old _tanggal, so it must come before the assignment
    // below.
    if (!_transfer || _tglTransfer == _tanggal)
        _tglTransfer = tanggal;
    _tanggal = tanggal;
    _perbarui();
}

void FormKwitansiLain::setTanggalTransfer(const QDate &tanggal)
{
    if (!tanggal.isValid())
        return;
    _tglTransfer = tanggal;
    _perbarui();
}

void FormKwitansiLain::setTransfer(bool transfer)
{
    // Switching to cash keeps the typed bank, so switching back shows it again; _rekam leaves it
    // out of a cash record.
    if (_sibuk || transfer == _transfer)
        return;
    _transfer = transfer;
    _perbarui();
}

bool FormKwitansiLain::_validasi()
{
    bool sah = true;
    // validasi() stands before && so that it runs for each field and each one shows its own
    // message. The other way round, the first failure would skip the fields after it.
    for (IsianForm *f : {_fieldNama, _fieldGuna, _fieldJumlah})
        sah = f->validasi() && sah;
    const std::optional<QString> j = wajib(_jenis->teks());
    _galatJenis->setTeks(j.value_or(QString()));
    _galatJenis->setVisible(j.has_value());
    tataUlang();
    return sah && !j;
}

// Builds the record from the current inputs. The number comes in as an argument because
// SimpanRekam supplies it, and it need not be the text in the field.
KwitansiLain FormKwitansiLain::_rekam(const QString &nomor) const
{
    KwitansiLain k;
    // The id decides what is changed: the receipt being edited, else the one an earlier save
    // turned out to have stored, else empty for a new receipt.
    k.id = _asal ? _asal->id : _idTersimpan;
    k.proyek = _m.proyek.id;
    k.proyekNama = _m.proyek.nama;
    k.nomor = nomor;
    k.tanggal = QDateTime(_tanggal, QTime(0, 0));
    k.nama = _nama->teks().trimmed();
    k.nominal = parseRibuan(_jumlah->teks());
    k.jenis = _jenis->teks().trimmed();
    k.guna = _guna->teks().trimmed();
    k.metode = _transfer ? QStringLiteral("TRANSFER") : QStringLiteral("TUNAI");
    // Block and bank are stored in capitals whatever was typed: " dg-28 " becomes "DG-28".
    k.blok = _blok->teks().trimmed().toUpper();
    k.tipe = _tipe->teks().trimmed();
    // A receipt changed from transfer to cash loses its bank and transfer date, since these stay
    // unset in the new record.
    if (_transfer) {
        k.bankPengirim = _bank->teks().trimmed().toUpper();
        k.tanggalTransfer = _tglTransfer;
    }
    k.catatan = _catatan->teks().trimmed();
    return k;
}

QCoro::Task<void> FormKwitansiLain::simpan()
{
    if (_sibuk)
        co_return;
    QPointer<FormKwitansiLain> hidup(this);
    _galat.reset();
    if (!_validasi()) {
        _perbarui();
        co_return;
    }
    // Set before the first wait, so a second press returns at the top of simpan and _perbarui
    // locks the inputs while the save runs.
    _sibuk = true;
    _perbarui();
    // A copy of its own, as the form and its _m may be destroyed during the wait below.
    const Masukan m = _m;

    SimpanRekam<KwitansiLain> s;
    s.jenis = jenisKwitansiLain(m.simpan, m.daftar);
    s.body = [hidup](const QString &nomor, const QString &) { return hidup->_rekam(nomor); };
    s.jumlah = parseRibuan(_jumlah->teks());
    s.teksKuitansi = _nomor->teks();
    s.tanggal = _tanggal;
    s.format = m.formatKwt;
    // A save before lost its answer: what it may have stored is found before anything is sent
    // again, and changed in place.
    if (!_asal && _idTersimpan.isEmpty())
        s.tertunda = _takPasti;
    s.periksa = [hidup, m](const KwitansiLain &rekam) { return hidup->_periksaNomor(m, rekam); };
    // body and periksa work on the form itself; this tells SimpanRekam whether it still exists.
    s.hidup = [hidup] { return !hidup.isNull(); };
    QCoro::Task<HasilRekam<KwitansiLain>> t = SimpanRekam<KwitansiLain>::simpan(std::move(s));
    const HasilRekam<KwitansiLain> hasil = co_await std::move(t);
    // The dialog may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!hidup)
        co_return;
    _sibuk = false;
    if (hasil.selesai() && hasil.rekam) {
        _takPasti.reset();
        if (dialog())
            dialog()->tutup(QVariant::fromValue(*hasil.rekam));
        co_return;
    }
    // A post whose outcome is still open is looked up on the next press. An edit is simply sent
    // again (it changes the same receipt), so is the edit of a receipt a lost save stored.
    _takPasti.reset();
    // An empty id means a new receipt whose fate is unknown: _takPasti carries it into s.tertunda
    // on the next press. With an id on a new receipt, the id is kept, so the next _rekam carries
    // it and changes that receipt in place of adding a second one.
    if (hasil.tertunda && hasil.tertunda->body.id.isEmpty())
        _takPasti = hasil.tertunda;
    else if (hasil.tertunda && !_asal)
        _idTersimpan = hasil.tertunda->body.id;
    _galat = hasil.pesan;
    _perbarui();
    tampakkanGalat(this, _teksGalat, *_galat);
}

// The number against the numbers in use, leaving out the receipt itself (the one changed, or the
// one a lost save stored); a check that could not run is said once, and the next press goes ahead.
QCoro::Task<std::optional<QString>> FormKwitansiLain::_periksaNomor(Masukan m, KwitansiLain rekam)
{
    QPointer<FormKwitansiLain> hidup(this);
    std::optional<QList<NomorDipakai>> dipakai;
    std::optional<QList<KwitansiLain>> lainnya;
    std::optional<QString> tanpaCek;
    try {
        // Thrown only to reach the handler below, so that a missing gathering and a failed one are
        // reported the same way.
        if (!m.dipakai.sah())
            throw ApiException(QStringLiteral("Nomor yang terpakai tidak tersedia."));
        dipakai = co_await m.dipakai;
    } catch (...) {
        tanpaCek = pesanGalat(std::current_exception());
    }
    if (m.lainnya.sah()) {
        try {
            lainnya = co_await m.lainnya;
        } catch (...) {
            // The pairs of the gathering still hold the other receipts, matched by label.
        }
    }
    // Both waits are over, and _asal and _tanpaCek are read from here on. m and rekam are the
    // coroutine's own copies and outlive the form.
    if (!hidup)
        co_return std::nullopt;
    const QString &nomor = rekam.nomor;
    if (!nomor.isEmpty() && dipakai) {
        const QStringList bentrok = bentrokKwitansiLain(nomor, *dipakai, lainnya, rekam.id, _asal);
        // Names at most two of the receipts that clash, so the message stays short even when a
        // number is used many times.
        if (!bentrok.isEmpty())
            co_return QStringLiteral("Nomor ") + nomor + QStringLiteral(" sudah dipakai ") +
                bentrok.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral(". Pakai nomor lain.");
    }
    // Without a number there is nothing to check and no warning. The flag stays set while the form
    // is open, but it only silences this warning: once the numbers can be read, a clash still
    // stops the save.
    if (!nomor.isEmpty() && tanpaCek && !_tanpaCek) {
        _tanpaCek = true;
        co_return QStringLiteral("Nomor kwitansi belum dapat diperiksa (") + *tanpaCek +
            QStringLiteral("). Tekan simpan sekali lagi untuk tetap menyimpan.");
    }
    co_return std::nullopt;
}

// Brings every widget in line with the members, so code that changes a member calls this instead
// of updating widgets one by one. While _sibuk is set, the inputs, the footer buttons and the
// close button are locked together.
void FormKwitansiLain::_perbarui()
{
    const bool bebas = !_sibuk;
    _fieldTanggal->setNilai(_tanggal);
    _fieldTanggal->setEnabled(bebas);
    _fieldNomor->setTanggal(_tanggal);
    _fieldNomor->setAktif(bebas);
    // The casts are needed because a braced list in a range loop must hold a single type, and
    // these fields are of different classes.
    for (QWidget *w :
         {static_cast<QWidget *>(_fieldNama), static_cast<QWidget *>(_fieldBlok), static_cast<QWidget *>(_fieldTipe),
          static_cast<QWidget *>(_fieldGuna), static_cast<QWidget *>(_fieldJumlah), static_cast<QWidget *>(_fieldBank),
          static_cast<QWidget *>(_fieldCatatan), static_cast<QWidget *>(_metode),
          static_cast<QWidget *>(_fieldTglTransfer)})
        w->setEnabled(bebas);
    _fieldJenis->setTerkunci(!bebas);
    _fieldTglTransfer->setNilai(_tglTransfer);
    _metode->update();
    // Moves only when the form is on screen; the call from the constructor puts the part straight
    // into its place.
    _munculTransfer->setTampil(_transfer, isVisible());
    _modeGuna->setTeks(teksMode());
    // The text is set before its part is refreshed and opened, so the part opens with the new
    // message in it.
    _teksGalat->setTeks(_galat.value_or(QString()));
    _munculGalat->perbarui();
    _munculGalat->setTampil(_galat.has_value(), isVisible());
    _batal->setEnabled(bebas);
    _simpanTombol->setSibuk(_sibuk);
    _simpanTombol->setEnabled(bebas);
    tombolTutup()->setEnabled(bebas);
    tataUlang();
    emit berubah();
}

} // namespace lotwise
