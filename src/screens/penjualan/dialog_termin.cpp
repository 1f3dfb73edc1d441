/*
 * Builds the card that edits one schedule row and wraps it in an awaitable call. bukaDialogTermin
 * creates a shared result slot, the card's callback fills it and then closes the layer, and the
 * coroutine reads the slot once the layer has ended. The card works on its own copies of the kind,
 * date and amount text, so the caller's row is never written. Saving, deleting and cancelling
 * share the _selesai flag, so just the first of them reports.
 */
#include "screens/penjualan/dialog_termin.h"

#include "screens/penjualan/form_view.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace lotwise::penjualan {

namespace {

// A task that is already complete, for PickerField, whose callback has to return one although
// opening the menu leaves nothing to wait for.
QCoro::Task<void> selesai()
{
    co_return;
}

GayaKartu gayaDialog()
{
    GayaKartu g;
    g.radius = 20;
    return g;
}

} // namespace

// The list is built on the first call and shared by all callers. The dialog copies it before it
// adds a row's own kind, so that addition never shows up here.
const QList<JenisBayar> &jenisPembayaran()
{
    static const QList<JenisBayar> daftar{
        {labelBiaya::bookingFee, kodeBiaya::bookingFee},
        {labelBiaya::uangMuka, kodeBiaya::uangMuka},
        {labelBiaya::sbum, kodeBiaya::sbum},
        {labelBiaya::plafonKredit, kodeBiaya::plafonKredit},
        {labelBiaya::angsuran, kodeBiaya::angsuran},
    };
    return daftar;
}

DialogTermin::DialogTermin(const TerminRow &baris, const QDate &tanggalAwal, bool bolehHapus, Tutup tutup,
                           QWidget *parent)
    : Kartu(parent, gayaDialog())
    , _baris(baris)
    , _tanggalAwal(tanggalAwal)
    , _pilihan(jenisPembayaran())
    , _jenis(baris.label, baris.kode)
    , _tempo(baris.tanggal)
    , _nominal(std::make_unique<TeksIsian>(ribuan(baris.nominal)))
    , _tutup(std::move(tutup))
{
    setObjectName(QStringLiteral("dialogTermin"));
    // Kinds are matched by code alone. A row with a code outside the five fixed ones adds a sixth
    // entry, so the user can return to it after trying another; a known code with a different
    // label adds nothing.
    const bool dikenal = std::any_of(_pilihan.begin(), _pilihan.end(),
                                     [this](const JenisBayar &j) { return j.second == _jenis.second; });
    if (!dikenal)
        _pilihan.append(_jenis);

    auto *luar = new QVBoxLayout(this);
    luar->setContentsMargins(24, 22, 24, 18);
    luar->setSpacing(18);

    GayaTeksTema gj;
    gj.ukuran = GayaTeks::dari(Teks::TitleLarge).ukuran;
    gj.bobot = 700;
    auto *judulTeks = new TeksTema(judul(), gj, this);
    judulTeks->setObjectName(QStringLiteral("judulDialogTermin"));
    luar->addWidget(judulTeks);

    auto *kolom = new QWidget(this);
    kolom->setFixedWidth(380);
    auto *v = new QVBoxLayout(kolom);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);

    // The field callbacks hold this guard instead of a bare pointer, so a call that arrives after
    // the dialog is gone does nothing.
    QPointer<DialogTermin> hidup(this);
    _fieldJenis = new PickerField(QStringLiteral("Jenis Pembayaran"), _jenis.first, QString(),
                                  QStringLiteral("payments"), [hidup]() -> QCoro::Task<void> {
                                      if (hidup)
                                          hidup->_bukaMenuJenis();
                                      return selesai();
                                  });
    _fieldJenis->setObjectName(QStringLiteral("jenisTermin"));
    v->addWidget(_fieldJenis);

    _fieldTempo = new DateField(
        QStringLiteral("Jatuh Tempo"), _tempo, true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->setTempo(d);
        },
        _tanggalAwal);
    _fieldTempo->setObjectName(QStringLiteral("tempoTermin"));
    v->addWidget(_fieldTempo);

    // The amount field is not part of a sale: an empty context never locks it nor refreshes.
    const FormCtx tanpaPenjualan;
    _isianNominal = uang(tanpaPenjualan, *_nominal, labelNominal());
    _isianNominal->setObjectName(QStringLiteral("nominalTermin"));
    v->addWidget(_isianNominal);
    if (QLineEdit *e = _isianNominal->lineEdit()) {
        // The this-> is needed: in the constructor a bare tutup names the callback parameter,
        // already moved into _tutup, and not the method.
        connect(e, &QLineEdit::returnPressed, this, [this] { this->tutup(false); });
        setFocusProxy(e);
        e->end(false);
    }
    luar->addWidget(kolom);

    auto *aksi = new QHBoxLayout;
    aksi->setContentsMargins(0, 4, 0, 0);
    aksi->setSpacing(8);
    // _hapus stays null when deleting is not offered, so users of tombolHapus() must check it.
    if (bolehHapus) {
        GayaTombol gh = GayaTombol::teksSaja();
        gh.latar = &Tok::bahaya;
        _hapus = new Tombol(
            QStringLiteral("Hapus"), [this] { this->tutup(true); }, this, gh, QStringLiteral("delete_outline"));
        _hapus->setObjectName(QStringLiteral("hapusTermin"));
        aksi->addWidget(_hapus);
    }
    aksi->addStretch(1);
    _batal = new Tombol(
        QStringLiteral("Batal"), [this] { batal(); }, this, GayaTombol::teksSaja());
    _batal->setObjectName(QStringLiteral("batalTermin"));
    aksi->addWidget(_batal);
    _simpan = new Tombol(
        QStringLiteral("Simpan"), [this] { this->tutup(false); }, this);
    _simpan->setObjectName(QStringLiteral("simpanTermin"));
    aksi->addWidget(_simpan);
    luar->addLayout(aksi);
}

DialogTermin::~DialogTermin()
{
    // The amount field listens to the text: it goes first, after giving up the focus (the
    // field follows focus changes until its QObject part is gone).
    if (_isianNominal && _isianNominal->isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    // Left to QWidget, child widgets are deleted after the members of this class, so the field
    // would outlive the _nominal it uses.
    delete _isianNominal;
    _isianNominal = nullptr;
    _nominal->lepas();
}

QString DialogTermin::labelNominal() const
{
    // The label follows the row's own ppn and is read once, when the field is built; choosing
    // another kind does not change it.
    return _baris.ppn < 1 ? QStringLiteral("Nominal") : QStringLiteral("Jumlah (termasuk PPN)");
}

QString DialogTermin::judul() const
{
    // The number decides, not the kind: row 2 reads "Ubah Termin 2", while a row numbered 0 reads
    // "Ubah Booking Fee" even after another kind is chosen.
    if (_baris.nomor >= 1)
        return QStringLiteral("Ubah Termin ") + QString::number(_baris.nomor);
    return QStringLiteral("Ubah Booking Fee");
}

void DialogTermin::pilihJenis(const QString &kode)
{
    auto it = std::find_if(_pilihan.begin(), _pilihan.end(), [&](const JenisBayar &j) { return j.second == kode; });
    // An unknown code leaves both the choice and the field as they were.
    if (it == _pilihan.end())
        return;
    _jenis = *it;
    _fieldJenis->setNilai(_jenis.first);
}

void DialogTermin::setTempo(const QDate &tempo)
{
    _tempo = tempo;
    _fieldTempo->setNilai(tempo);
}

qint64 DialogTermin::jumlah() const
{
    return parseRibuan(_nominal->teks());
}

QLineEdit *DialogTermin::kolomNominal() const
{
    return _isianNominal ? _isianNominal->lineEdit() : nullptr;
}

void DialogTermin::tutup(bool hapus)
{
    if (_selesai)
        return;
    // Set before the callback runs, so that a second Enter or button press while the layer is
    // closing cannot report again.
    _selesai = true;
    HasilTermin h;
    h.hapus = hapus;
    h.jenis = _jenis;
    // The amount is parsed from the text at this moment and passed on without a range check.
    h.jumlah = jumlah();
    h.tempo = _tempo;
    if (_tutup)
        _tutup(h);
}

void DialogTermin::batal()
{
    if (_selesai)
        return;
    _selesai = true;
    if (_tutup)
        _tutup(std::nullopt);
}

void DialogTermin::showEvent(QShowEvent *e)
{
    Kartu::showEvent(e);
    if (QLineEdit *k = kolomNominal()) {
        k->setFocus(Qt::PopupFocusReason);
        k->end(false); // typing goes on after the amount
    }
}

void DialogTermin::_bukaMenuJenis()
{
    // The code is the entry's key and the label its text; the key comes back through the callback
    // into pilihJenis.
    QList<EntriMenu> entri;
    for (const JenisBayar &j : std::as_const(_pilihan)) {
        EntriMenu e = EntriMenu::item(j.second, j.first);
        e.pilih = j.second == _jenis.second;
        entri.append(e);
    }
    QPointer<DialogTermin> hidup(this);
    MenuPil::Opsi o;
    // The menu is at least as wide as the field, with 200 as the floor: a field of 380 gives 380,
    // one of 150 gives 200.
    o.lebarMin = std::max(200, _fieldJenis->width());
    MenuPil::buka(
        _fieldJenis, entri,
        [hidup](const QString &kode) {
            if (hidup)
                hidup->pilihJenis(kode);
        },
        o);
}

// The row and date are taken by value because the coroutine suspends, and references to the
// caller's arguments could dangle by then.
QCoro::Task<std::optional<HasilTermin>> bukaDialogTermin(QWidget *konteks, TerminRow baris, QDate tanggalAwal,
                                                         bool bolehHapus)
{
    // Shared between this coroutine and the card's callback, so the slot stays valid whichever of
    // them ends first.
    auto hasil = std::make_shared<std::optional<HasilTermin>>();
    std::function<QWidget *(DialogMotion &)> bangun = [baris, tanggalAwal, bolehHapus,
                                                       hasil](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> lapis(&d);
        return new DialogTermin(baris, tanggalAwal, bolehHapus, [lapis, hasil](std::optional<HasilTermin> h) {
            *hasil = std::move(h);
            if (!lapis)
                return;
            // The slot is already filled here, before closing lets the waiting coroutine go on.
            // The value true only marks that there is a result.
            if (*hasil)
                lapis->tutup(QVariant(true));
            else
                lapis->tutup();
        });
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> nilai = co_await std::move(tugas);
    // Cancelling and dismissing both arrive without a value, so the slot is read only after
    // "Simpan", Enter or "Hapus".
    if (!nilai)
        co_return std::nullopt;
    co_return *hasil;
}

} // namespace lotwise::penjualan
