/*
 * Runs the dialog that gives a mortgage file's contract its bank. The constructor first builds a
 * waiting face, then starts _muat, which reads the banks and the contract and has _bangun rebuild
 * body and footer as either a refusal or a bank picker. After that the chosen bank, the error text
 * and the busy flag are the state, and _perbarui copies them into whichever widgets the current
 * face has. kirim leads from the missing-bank check through the confirmation to the save. Work
 * that touches the form after a wait first tests a QPointer, because the dialog may have been
 * destroyed meanwhile.
 */
#include "screens/kpr/form_isi_bank.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

#include "models/kpr_form.h"
#include "screens/kpr/konfirmasi_kpr.h"
#include "services/galat.h"
#include "services/kontrak_kpr.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/permukaan.h"
#include "widgets/pickers.h"
#include "widgets/snack.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// Why the contract takes no bank: an amber box (the warning colour at 10 %) with an info icon
// and the text in the primary colour.
class KotakTolak final : public QWidget {
public:
    KotakTolak(const QString &teks, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("isiBank.kotakTolak"));
        auto *h = new QHBoxLayout(this);
        // The left margin keeps the text clear of the icon that paintEvent draws: 14 to the icon,
        // 22 for its box and 10 of gap make 46. The icon rectangle there uses the same 14, 12 and
        // 22, so both places change together.
        h->setContentsMargins(14 + 22 + 10, 12, 14, 12);
        teksTampil = new TeksTema(teks, GayaTeksTema::dengan(13.5, 400, &Tok::teks, 0), this);
        teksTampil->setObjectName(QStringLiteral("isiBank.tolak"));
        h->addWidget(teksTampil, 1);
    }
    TeksTema *teksTampil;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor latar = t.peringatan;
        latar.setAlphaF(0.10f);
        p.setPen(Qt::NoPen);
        p.setBrush(latar);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        lukisIkonMaterial(p, QRectF(14, 12, 22, 22), QStringLiteral("info_outline"), t.peringatan, 20);
    }
};

// The picker asks for a loader that returns a task, but the banks are already in memory. This
// wraps them in a task that finishes without waiting; the by-value parameter lives in the
// coroutine's frame.
QCoro::Task<QList<OpsiStatus>> segera(QList<OpsiStatus> daftar)
{
    co_return daftar;
}

// Bridges a widget callback to a member coroutine. The guarded pointer is tested before the call,
// and nothing touches the form after the wait, so it may disappear while the picker is open.
QCoro::Task<void> bukaBank(QPointer<FormIsiBank> f)
{
    if (!f)
        co_return;
    QCoro::Task<void> t = f->bukaPilihanBank();
    co_await std::move(t);
}

QCoro::Task<void> kirimDari(QPointer<FormIsiBank> f)
{
    if (!f)
        co_return;
    QCoro::Task<void> t = f->kirim();
    co_await std::move(t);
}

// The parameters are taken by value so that they live in the coroutine frame; the shared pointer
// keeps the client alive until the answer is in, even if the form is gone.
QCoro::Task<BookingResult> simpanBawaan(std::shared_ptr<KaveraApi> api, QString kontrakId, QString bankId,
                                        QString detail)
{
    QCoro::Task<BookingResult> t = api->simpanBankKontrak(std::move(kontrakId), std::move(bankId), std::move(detail));
    co_return co_await std::move(t);
}

} // namespace

FormIsiBank::Konfirmasi &FormIsiBank::konfirmasi()
{
    // One function object for the whole process, handed out by reference: assigning to it changes
    // the confirmation for later calls from any form until it is assigned again.
    static Konfirmasi f = tanyaSimpanKpr;
    return f;
}

FormIsiBank::SimpanBank &FormIsiBank::simpanBank()
{
    static SimpanBank f = simpanBawaan;
    return f;
}

// The base class is initialised before the members, so subjudulIsiBank still reads an intact
// proses; the move into _proses comes after it.
FormIsiBank::FormIsiBank(ProsesKpr proses, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                         QWidget *parent)
    : KerangkaDialog(QStringLiteral("Isi Bank KPR"), subjudulIsiBank(proses), nullptr, std::move(dialog), parent)
    , _proses(std::move(proses))
    , _api(std::move(api))
{
    setObjectName(QStringLiteral("formIsiBank"));
    setLebarMaks(kLebar);
    _bangun();
    // A tap outside or Escape asks before it drops the bank that was picked.
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(),
                                  [this] { return QStringList{_bank ? _bank->id : QString()}; });
    // Marked before the load starts, when no bank can have been chosen, so the starting snapshot
    // is a single empty id.
    _pantau->tandaiAwal();
    _muat();
}

QCoro::Task<std::optional<bool>> FormIsiBank::buka(QWidget *konteks, ProsesKpr proses, std::shared_ptr<KaveraApi> api)
{
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormIsiBank(proses, api, dp, &d);
        // The form closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                // The form is the connection's context, so the connection ends with the form, and
                // dp covers a dialog that went first. Closing without a value makes this differ
                // from "Batal".
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // Three outcomes are kept apart: no value for a dismissal, false for the cancel button, true
    // for a finished save.
    if (!jawab)
        co_return std::nullopt;
    co_return jawab->toBool();
}

std::optional<QString> FormIsiBank::alasanTolak() const
{
    return isi_bank::alasanTolak(_galatMuat, _kontrak ? std::optional<Baris>(_kontrak->kontrak) : std::nullopt);
}

// ---- loading

QCoro::Task<void> FormIsiBank::_muat()
{
    QPointer<FormIsiBank> hidup(this);
    // The reads work on local copies, since the form can be destroyed while one of them is
    // pending. Members are written only after the check of hidup.
    const std::shared_ptr<KaveraApi> api = _api;
    const ProsesKpr proses = _proses;
    QList<OpsiStatus> bank;
    std::optional<KontrakDetail> kontrak;
    std::optional<QString> galat;
    // The banks first, then the contract; the first failure is the form's.
    try {
        QCoro::Task<QList<OpsiStatus>> bacaBank = api->fetchBankKpr();
        bank = co_await std::move(bacaBank);
        QCoro::Task<KontrakDetail> bacaKontrak = kontrakProsesKpr(api, proses);
        kontrak = co_await std::move(bacaKontrak);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    if (!hidup)
        co_return;
    // All or nothing: if the banks arrive but the contract fails, the banks are dropped and only
    // the error is kept. Either branch sets _galatMuat or _kontrak, which is what turns memuat()
    // false.
    if (galat) {
        _galatMuat = galat;
    } else {
        _daftarBank = std::move(bank);
        _kontrak = std::move(kontrak);
    }
    _bangun();
    emit berubah();
}

// ---- building

void FormIsiBank::_bangun()
{
    // Each face has only some of these parts. Clearing the pointers first keeps _perbarui and the
    // accessors from reaching a widget of the previous face.
    _fieldBank = nullptr;
    _teksTolak = nullptr;
    _teksGalat = nullptr;
    const std::optional<QString> tolak = alasanTolak();

    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi, 12);
    // Loading is tested before the refusal, so no reason is shown until both reads have ended.
    if (memuat()) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 28, 0, 28);
        auto *putar = new IndikatorPutar(36, 3, isi);
        putar->setObjectName(QStringLiteral("isiBank.memuat"));
        h->addStretch(1);
        h->addWidget(putar);
        h->addStretch(1);
        v->addLayout(h);
    } else if (tolak) {
        auto *kotak = new KotakTolak(*tolak, isi);
        _teksTolak = kotak->teksTampil;
        v->addWidget(kotak);
    } else {
        QPointer<FormIsiBank> hidup(this);
        _fieldBank = new PickerField(
            QStringLiteral("Bank KPR *"), std::nullopt, QStringLiteral("Pilih bank KPR"),
            QStringLiteral("account_balance"), [hidup] { return bukaBank(hidup); }, {}, isi);
        _fieldBank->setObjectName(QStringLiteral("isiBank.bank"));
        v->addWidget(_fieldBank);
    }
    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 0), isi);
    _teksGalat->setObjectName(QStringLiteral("isiBank.galat"));
    v->addWidget(_teksGalat);
    setIsi(isi);

    // The footer: the close button, and "Simpan" only where a bank can be set.
    const bool sempit = Layar::sempit(this);
    auto *kaki = wadah(nullptr);
    QPointer<FormIsiBank> hidup(this);
    _batal = new Tombol(
        tolak ? QStringLiteral("Tutup") : QStringLiteral("Batal"),
        [hidup] {
            // Ignored while a save runs, so that the dialog cannot report false for a save that
            // may still succeed.
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("isiBank.batal"));
    // Stays null on the refused face, which is why _perbarui tests it before use.
    _simpan = nullptr;
    if (!tolak) {
        _simpan = new Tombol(
            QStringLiteral("Simpan"), [hidup] { kirimDari(hidup); }, kaki, GayaTombol::bawaan(),
            QStringLiteral("check"));
        _simpan->setObjectName(QStringLiteral("isiBank.simpan"));
    }
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    // On a wide window the stretch pushes the buttons to the right at their own width; on a narrow
    // one both get stretch 1 and share the row.
    if (!sempit)
        h->addStretch(1);
    h->addWidget(_batal, sempit ? 1 : 0);
    if (_simpan)
        h->addWidget(_simpan, sempit ? 1 : 0);
    setKaki(kaki);
    _perbarui();
}

void FormIsiBank::_perbarui()
{
    const bool bebas = !_sibuk;
    if (_fieldBank) {
        _fieldBank->setNilai(_bank ? std::optional<QString>(_bank->nama) : std::nullopt);
        _fieldBank->setEnabled(bebas);
    }
    if (_teksGalat) {
        _teksGalat->setTeks(_galat.value_or(QString()));
        _teksGalat->setVisible(_galat.has_value());
    }
    _batal->setEnabled(bebas);
    if (_simpan) {
        _simpan->setSibuk(_sibuk);
        _simpan->setLabel(_sibuk ? QStringLiteral("Menyimpan…") : QStringLiteral("Simpan"));
        // A missing bank does not disable the button: kirim answers that case with a message.
        _simpan->setEnabled(bebas && !memuat());
    }
    // While it saves, the form stays: only its answer tells the page what happened.
    if (tombolTutup())
        tombolTutup()->setEnabled(bebas);
    if (dialog())
        dialog()->setBarrierDismissible(bebas);
    tataUlang();
}

// ---- actions

void FormIsiBank::pilihBank(const QString &id)
{
    if (_sibuk)
        return;
    // An id that is not in the loaded list leaves the earlier choice and the error as they were. A
    // match also clears the error, such as the one kirim sets when no bank is chosen.
    for (const OpsiStatus &b : std::as_const(_daftarBank)) {
        if (b.id == id) {
            _bank = b;
            _galat.reset();
            _perbarui();
            emit berubah();
            return;
        }
    }
}

QCoro::Task<void> FormIsiBank::bukaPilihanBank()
{
    if (_sibuk || memuat() || alasanTolak())
        co_return;
    QPointer<FormIsiBank> hidup(this);
    // The loader captures this copy, so the picker does not depend on the form's own list while it
    // is open.
    const QList<OpsiStatus> daftar = _daftarBank;
    std::function<QCoro::Task<QList<OpsiStatus>>()> muat = [daftar] { return segera(daftar); };
    std::function<QString(const OpsiStatus &)> cari = [](const OpsiStatus &b) { return b.nama; };
    std::function<QWidget *(QWidget *, const OpsiStatus &)> baris = [](QWidget *, const OpsiStatus &b) -> QWidget * {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        GayaUbinIkon gaya;
        gaya.ukuran = 36;
        gaya.ukuranIkon = 18;
        h->addWidget(new UbinIkon(QStringLiteral("account_balance"), w, gaya), 0, Qt::AlignVCenter);
        h->addWidget(new TeksTema(b.nama, GayaTeksTema::dengan(14.5, 600, &Tok::teks, 2), w), 1);
        return w;
    };
    QCoro::Task<std::optional<OpsiStatus>> t =
        showSearchPicker<OpsiStatus>(this, QStringLiteral("Pilih Bank KPR"), subjudulIsiBank(_proses),
                                     QStringLiteral("Cari nama bank…"), muat, cari, baris);
    const std::optional<OpsiStatus> dipilih = co_await std::move(t);
    // Dismissing the picker keeps the bank chosen before.
    if (!hidup || !dipilih)
        co_return;
    pilihBank(dipilih->id);
}

QCoro::Task<void> FormIsiBank::kirim()
{
    // The test of _kontrak backs the dereference further down, where the contract's id is read.
    if (_sibuk || memuat() || alasanTolak() || !_kontrak)
        co_return;
    if (!_bank) {
        _galat = isi_bank::pilihBankDulu();
        _perbarui();
        emit berubah();
        co_return;
    }
    QPointer<FormIsiBank> hidup(this);
    // Copied before the question, so the bank named in the confirmation is the one that is sent,
    // even if _bank changes while the question is open.
    const OpsiStatus bank = *_bank;
    QCoro::Task<bool> tanya =
        konfirmasi()(this, QStringLiteral("Simpan bank KPR?"), konfirmasiIsiBank(_proses, bank.nama));
    const bool ya = co_await std::move(tanya);
    // _sibuk is set only after the answer, so another kirim may have started its save while this
    // question was open; it is therefore tested again, together with a dialog that is gone or
    // already closing.
    if (!hidup || !ya || _sibuk || !dialog() || dialog()->menutup())
        co_return;
    _sibuk = true;
    _galat.reset();
    _perbarui();
    emit berubah();

    QCoro::Task<BookingResult> t =
        simpanBank()(_api, _kontrak->s("arkon_id"), bank.id, detailIsiBank(_proses, bank.nama));
    const BookingResult hasil = co_await std::move(t);
    if (!hidup || !dialog() || dialog()->menutup())
        co_return;
    if (hasil.ok) {
        // The window is looked up before the dialog closes and guarded, because the message is
        // shown on it afterwards.
        const QPointer<QWidget> jendela(window());
        dialog()->tutup(QVariant(true));
        if (jendela && !hasil.pesan.isEmpty())
            snack::tampil(jendela, hasil.pesan);
        co_return;
    }
    // After a failure the chosen bank stays and the controls open again, so the save can be
    // repeated.
    _sibuk = false;
    _galat = hasil.pesan;
    _perbarui();
    emit berubah();
}

} // namespace lotwise
