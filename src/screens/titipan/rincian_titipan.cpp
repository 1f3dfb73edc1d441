/*
 * Shows one contract's deposit terms and payments in a dialog whose footer offers either paying or
 * printing the receipt. The constructor puts up a loading placeholder and starts reading the
 * detail; once that arrives the body is built, and one payment read then serves both the list in
 * the body and the print button. The footer is derived from the state of these two reads, so
 * _perbaruiAksi has to run after either one changes. Paying is not done here: the dialog closes
 * with true and leaves the next step to whoever awaits buka.
 */
#include "screens/titipan/rincian_titipan.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "models/titipan_form.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"
#include "widgets/pickers.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

const QString kStrip = QStringLiteral("–");

QString rp(qint64 n)
{
    return QStringLiteral("Rp ") + ribuan(n);
}

// The day a term was paid, when the row holds one.
std::optional<QDate> tanggalBayar(const TerminTitipan &t)
{
    // A date that is present but invalid counts as none, so callers do not format a null date.
    const std::optional<QDateTime> d = baca::tPotong(t.data, "tanggal_pembayaran");
    if (!d || !d->isValid())
        return std::nullopt;
    return d->date();
}

// The order of these six columns is shared with selTermin and with the total row in _bangunTabel;
// a column added or moved here has to change in both.
const QList<KolomTabel> &kolomTermin()
{
    static const QList<KolomTabel> k{
        {QStringLiteral("Termin"), 1, true},      {QStringLiteral("Jenis"), 3, false},
        {QStringLiteral("Jatuh Tempo"), 2, true}, {QStringLiteral("Nominal"), 2, true},
        {QStringLiteral("Terbayar"), 2, true},    {QStringLiteral("Sisa"), 2, true},
    };
    return k;
}

// Builds the cells in the order of kolomTermin. Besides its text a cell carries the plain value in
// nilai, so a dash still stands for the number 0; a missing due date leaves nilai unset.
QList<SelTabel> selTermin(const TerminTitipan &t)
{
    const qint64 n = t.termin();
    SelTabel termin{n == 0 ? kStrip : ribuan(n)};
    termin.nilai = NilaiUrut(n);
    SelTabel jenis{t.jenis()};
    jenis.nilai = NilaiUrut(t.jenis());
    const std::optional<QDateTime> tempo = t.jatuhTempo();
    SelTabel jatuh{tempo ? dmy(tempo->date()) : kStrip};
    if (tempo)
        jatuh.nilai = NilaiUrut(tempo->date());
    SelTabel nominal{rp(t.nominal())};
    nominal.nilai = NilaiUrut(t.nominal());
    const qint64 dibayar = t.terbayar();
    SelTabel terbayar{dibayar == 0 ? kStrip : rp(dibayar)};
    terbayar.nilai = NilaiUrut(dibayar);
    // The date below the amount depends on the row's date alone, whereas infoKartu shows it only
    // together with a paid amount.
    if (const std::optional<QDate> d = tanggalBayar(t))
        terbayar.sub = dmy(*d);
    if (dibayar >= 1)
        terbayar.warna = WarnaTema(&Tok::sukses);
    const qint64 saldo = t.saldo();
    // A balance of zero or below reads "Lunas". With 300000 left the cell shows that amount in the
    // warning colour; with 0 left it shows "Lunas" in the success colour.
    SelTabel sisa{saldo > 0 ? rp(saldo) : QStringLiteral("Lunas")};
    sisa.nilai = NilaiUrut(saldo);
    sisa.warna = WarnaTema(saldo > 0 ? &Tok::peringatan : &Tok::sukses);
    return {termin, jenis, jatuh, nominal, terbayar, sisa};
}

// A card's second line on the left: the due date and what was paid, joined by " · ".
QString infoKartu(const TerminTitipan &t)
{
    // Either part may be missing. A term with a due date and nothing paid gives just the due part,
    // and one with neither gives an empty string, which _bangunKartu turns into no second line.
    QStringList bagian;
    if (const std::optional<QDateTime> tempo = t.jatuhTempo())
        bagian << QStringLiteral("jatuh tempo ") + dmy(tempo->date());
    if (t.terbayar() > 0) {
        QString s = QStringLiteral("terbayar ") + rupiah(t.terbayar());
        if (const std::optional<QDate> d = tanggalBayar(t))
            s += QStringLiteral(" (") + dmy(*d) + u')';
        bagian << s;
    }
    return bagian.join(QStringLiteral(" · "));
}

// Holds the payment list at its full width and at the height it asks for: its height for a width
// where it gives one, else the height of its size hint (a layout of rows that do not wrap gives
// no height for a width).
class WadahDaftar final : public QWidget {
public:
    WadahDaftar(QWidget *daftar, QWidget *parent)
        : QWidget(parent)
        , _daftar(daftar)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        _daftar->setParent(this);
        // This widget has no layout that would notice a changed child, so it watches the list's
        // layout requests itself. Taking the list as a child above also means Qt deletes it
        // together with this widget.
        _daftar->installEventFilter(this);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        const int h = _daftar->hasHeightForWidth() ? _daftar->heightForWidth(w) : -1;
        return h >= 0 ? h : _daftar->sizeHint().height();
    }
    QSize sizeHint() const override { return {_daftar->sizeHint().width(), heightForWidth(width())}; }
    // The minimum height equals the wanted height, so the surrounding layout does not squeeze the
    // list, while the width may shrink freely.
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *) override { _daftar->setGeometry(0, 0, width(), height()); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Passes the change on to the layout around this widget. The event is not consumed, so the
        // list still handles its own request.
        if (o == _daftar && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::eventFilter(o, e);
    }

private:
    QWidget *_daftar;
};

// Asks by contract number over a range wide enough to take in the contract's whole history, then
// keeps the payments that match the contract id. The parameters are taken by value because the id
// is needed again after the wait.
QCoro::Task<QList<PembayaranTitipan>> muatBayar(std::shared_ptr<KaveraApi> api, QString proyekId, QString nomorKontrak,
                                                QString kontrakId)
{
    QCoro::Task<QList<PembayaranTitipan>> t = api->fetchPembayaranTitipan(QDate(2000, 1, 1), std::move(proyekId),
                                                                          QDate(2100, 12, 31), std::move(nomorKontrak));
    const QList<PembayaranTitipan> semua = co_await std::move(t);
    co_return bayarKontrakTitipan(semua, kontrakId);
}

} // namespace

RincianTitipan::RincianTitipan(KontrakTitipan kontrak, std::shared_ptr<KaveraApi> api, KuitansiTitipan kuitansi,
                               QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(QStringLiteral("Rincian Titipan"), subjudulTitipan(kontrak), nullptr, std::move(dialog), parent)
    , _kontrak(std::move(kontrak))
    , _api(std::move(api))
    , _kuitansi(std::move(kuitansi))
{
    setObjectName(QStringLiteral("rincianTitipan"));
    setLebarMaks(kLebar);

    // The footer's arrangement is settled once, here; _bangunSiap asks again when it chooses
    // between cards and table.
    const bool sempit = Layar::sempit(this);
    auto *kaki = wadah(nullptr);
    auto *hf = new QHBoxLayout(kaki);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->setSpacing(10);
    if (!sempit)
        hf->addStretch(1);
    // The button callbacks hold this guarded pointer instead of this, so they do nothing once the
    // dialog content is gone.
    QPointer<RincianTitipan> hidup(this);
    _tutupKaki = new Tombol(
        QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _tutupKaki->setObjectName(QStringLiteral("rincianTitipan.tutup"));
    _bayar = new Tombol(
        QStringLiteral("Bayar Titipan"),
        [hidup] {
            if (hidup)
                hidup->bayarTitipan();
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("payments"));
    _bayar->setObjectName(QStringLiteral("rincianTitipan.bayar"));
    _cetak = new Tombol(
        QStringLiteral("Cetak Kuitansi"),
        [hidup] {
            if (hidup)
                hidup->cetakKuitansi();
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("print"));
    _cetak->setObjectName(QStringLiteral("rincianTitipan.cetak"));
    _cetak->hide();
    // _bayar and _cetak are shown one at a time, hence their equal share. In a narrow footer 310
    // wide, the spacing of 10 leaves 300, split 2 to 3 into 120 for closing and 180 for the
    // action.
    hf->addWidget(_tutupKaki, sempit ? 2 : 0);
    hf->addWidget(_bayar, sempit ? 3 : 0);
    hf->addWidget(_cetak, sempit ? 3 : 0);
    setKaki(kaki);

    auto *memuat = new MemuatIsi(QStringLiteral("Memuat termin titipan"), 240);
    memuat->setObjectName(QStringLiteral("rincianTitipan.memuat"));
    setIsi(memuat);
    _perbaruiAksi();
    // Comes last because a QCoro task runs at once up to its first suspension, so the footer and
    // the placeholder have to exist by then. The dropped task keeps running on its own.
    _muat();
}

Tombol *RincianTitipan::tombolAksi() const
{
    // isHidden() reflects the explicit hide, so the answer is right even before the dialog is on
    // screen, when isVisible() would be false for both buttons.
    return _cetak->isHidden() ? _bayar : _cetak;
}

QString RincianTitipan::teksTermin() const
{
    return _teksTermin ? _teksTermin->teks() : QString();
}

QString RincianTitipan::teksGalat() const
{
    return _teksGalat ? _teksGalat->teks() : QString();
}

void RincianTitipan::bayarTitipan()
{
    // Applies the button's own conditions to a direct call too. Closing with true is the whole
    // action; it is the answer buka returns.
    if (_cetak->isVisibleTo(this) || !_bayar->isEnabled() || !dialog())
        return;
    dialog()->tutup(QVariant(true));
}

void RincianTitipan::cetakKuitansi()
{
    // Needs the detail as well as the payments, because the receipt is worked out from both. When
    // kuitansiLunasTitipan finds none to print, the call ends without doing anything.
    if (_cetak->isHidden() || !_cetak->isEnabled() || !_detail || !_kuitansi)
        return;
    const std::optional<KuitansiLunasTitipan> k = kuitansiLunasTitipan(*_detail, _daftarBayar);
    if (k)
        _kuitansi(k->bayar, true, k->jenis);
}

QCoro::Task<void> RincianTitipan::_muat()
{
    // The dialog can be closed and deleted while the read is pending. The client is therefore held
    // locally, and a failure is stored instead of handled in the catch, so that success and
    // failure both pass the check on hidup before a member is touched.
    QPointer<RincianTitipan> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<DetailTitipan> detail;
    std::exception_ptr gagal;
    try {
        QCoro::Task<DetailTitipan> t = api->fetchDetailTitipan(_kontrak.id().trimmed());
        detail = co_await std::move(t);
    } catch (...) {
        gagal = std::current_exception();
    }
    if (!hidup)
        co_return;
    if (gagal) {
        _keadaan = Keadaan::gagal;
        _galat = pesanGalat(gagal);
        auto *w = wadah(nullptr);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 40, 0, 40);
        _teksGalat = new TeksTema(QStringLiteral("Rincian tidak dapat dimuat: ") + *_galat,
                                  GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0, Qt::AlignCenter), w);
        _teksGalat->setObjectName(QStringLiteral("rincianTitipan.gagal"));
        v->addWidget(_teksGalat);
        setIsi(w);
        // With the state at gagal the footer keeps the pay button visible but disabled, leaving
        // closing as the one usable action.
        _perbaruiAksi();
        emit selesaiMuat();
        co_return;
    }
    // The state and the detail are set before the body is built, since _bangunSiap dereferences
    // _detail and _perbaruiAksi reads both.
    _keadaan = Keadaan::siap;
    _detail = std::move(detail);
    // The payment list is asked for only now that the body shows it: the two reads run one
    // after the other.
    const auto s = [this](std::string_view k) { return baca::s(_kontrak.data, k).trimmed(); };
    // Has to be assigned before _bangunSiap, which hands this same result to the payment list. The
    // number goes into the request and the id into the filter after it.
    _hasilBayar = HasilBersama<QList<PembayaranTitipan>>(muatBayar(api, s("prj_id"), s("arkon_no"), s("arkon_id")));
    setIsi(_bangunSiap());
    _perbaruiAksi();
    emit selesaiMuat();
    // Started after selesaiMuat, so that listeners hear of the detail before selesaiMuatBayar,
    // even when the payments are ready at once.
    _tungguBayar();
}

QCoro::Task<void> RincianTitipan::_tungguBayar()
{
    QPointer<RincianTitipan> hidup(this);
    // Waits on its own copy of the shared handle, because the member goes away with the dialog.
    // The list waits on the same result, so the footer causes no second request.
    const HasilBersama<QList<PembayaranTitipan>> sumber = _hasilBayar;
    QList<PembayaranTitipan> hasil;
    bool gagal = false;
    try {
        hasil = co_await sumber;
    } catch (...) {
        gagal = true;
    }
    if (!hidup)
        co_return;
    _keadaanBayar = gagal ? Keadaan::gagal : Keadaan::siap;
    // After a failure this stores an empty list, and the state set above tells it apart from a
    // contract without payments.
    _daftarBayar = std::move(hasil);
    _perbaruiAksi();
    emit selesaiMuatBayar();
}

QWidget *RincianTitipan::_bangunSiap()
{
    const DetailTitipan &d = *_detail;
    auto *w = wadah(nullptr);
    w->setObjectName(QStringLiteral("rincianTitipan.isi"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    _ubin = {
        new UbinAngka(QStringLiteral("Total Titipan"), rupiah(d.total()), QStringLiteral("savings"), &Tok::aksen),
        new UbinAngka(QStringLiteral("Sudah Dibayar"), rupiah(d.terbayar()), QStringLiteral("task_alt"), &Tok::sukses),
        new UbinAngka(QStringLiteral("Sisa"), rupiah(d.sisa()), QStringLiteral("account_balance_wallet"),
                      &Tok::peringatan, true),
    };
    QList<QWidget *> ubin(_ubin.begin(), _ubin.end());
    auto *deret = new DeretUbin(ubin, {}, w);
    deret->setObjectName(QStringLiteral("ringkasan"));
    v->addWidget(deret);
    v->addSpacing(18);

    // One of the three forms is built below, so the other pointers are cleared first and do not
    // refer to widgets of an earlier body.
    _tabel = nullptr;
    _kartu.clear();
    _teksTermin = nullptr;
    if (d.termin.isEmpty()) {
        _teksTermin = new TeksTema(QStringLiteral("Kontrak ini tidak punya termin titipan."),
                                   GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0), w);
        _teksTermin->setObjectName(QStringLiteral("rincianTitipan.tanpaTermin"));
        v->addWidget(_teksTermin);
    } else if (Layar::sempit(this)) {
        v->addWidget(_bangunKartu(w));
    } else {
        v->addWidget(_bangunTabel(w));
    }
    v->addSpacing(20);

    _daftar = new DaftarBayarTitipan(_hasilBayar, _kuitansi);
    _daftar->setObjectName(QStringLiteral("rincianTitipan.daftarBayar"));
    // The list was created without a parent; the wrapper adopts it here and places it.
    auto *wadahDaftar = new WadahDaftar(_daftar, w);
    // The dialog grows with the list once it has arrived (after the list's own layout request).
    connect(
        _daftar, &DaftarBayarTitipan::selesaiMuat, this,
        [this, wadahDaftar] {
            wadahDaftar->updateGeometry();
            tataUlang();
        },
        Qt::QueuedConnection);
    v->addWidget(wadahDaftar);
    v->addStretch(1);
    return w;
}

QWidget *RincianTitipan::_bangunTabel(QWidget *parent)
{
    const DetailTitipan &d = *_detail;
    QList<QList<SelTabel>> baris;
    baris.reserve(d.termin.size());
    for (const TerminTitipan &t : d.termin)
        baris.append(selTermin(t));
    // One cell per column, with blanks under the kind and the due date. The sums come from the
    // detail and are not added up from the rows.
    const QList<SelTabel> total{SelTabel{QStringLiteral("Total")},
                                SelTabel{},
                                SelTabel{},
                                SelTabel{rupiah(d.total())},
                                SelTabel{rupiah(d.terbayar())},
                                SelTabel{rupiah(d.sisa())}};
    _tabel = new TabelLaporan(kolomTermin(), baris, total, parent);
    _tabel->setObjectName(QStringLiteral("rincianTitipan.termin"));
    return _tabel;
}

QWidget *RincianTitipan::_bangunKartu(QWidget *parent)
{
    const DetailTitipan &d = *_detail;
    GayaPermukaan gp = GayaPermukaan::dengan(&Tok::permukaan, 14);
    gp.garis = &Tok::garis;
    gp.setengahPiksel = true;
    auto *panel = new Permukaan(parent, gp);
    panel->setObjectName(QStringLiteral("rincianTitipan.kartu"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(0);
    for (qsizetype i = 0; i < d.termin.size(); ++i) {
        const TerminTitipan &t = d.termin[i];
        auto *kartu = wadah(panel);
        kartu->setObjectName(QStringLiteral("rincianTitipan.kartuTermin"));
        auto *h = new QHBoxLayout(kartu);
        h->setContentsMargins(14, 10, 14, 10);
        h->setSpacing(12);
        const QString info = infoKartu(t);
        // Term 3 is titled "3. " followed by its kind.
        auto *kiri = new TeksDua(QString::number(t.termin()) + QStringLiteral(". ") + t.jenis(),
                                 info.isEmpty() ? std::nullopt : std::optional<QString>(info), false, std::nullopt,
                                 std::nullopt, kartu);
        // For whole amounts this is the same limit as in selTermin, so cards and table agree on
        // which terms are paid.
        const bool lunas = t.saldo() < 1;
        auto *kanan = new TeksDua(rupiah(t.nominal()),
                                  lunas ? QStringLiteral("Lunas") : QStringLiteral("sisa ") + rupiah(t.saldo()), true,
                                  std::nullopt, WarnaTema(lunas ? &Tok::sukses : &Tok::peringatan), kartu);
        h->addWidget(kiri, 1);
        h->addWidget(kanan, 0);
        v->addWidget(kartu);
        _kartu.append(qMakePair(kiri, kanan));
        // A divider goes between cards but not after the last: three cards get two.
        if (i + 1 < d.termin.size())
            v->addWidget(new GarisTipis(panel));
    }
    return panel;
}

// Derives the whole footer from the current state, so it can be called at any point. While
// loading, after a failure, or for a contract without terms, the pay button is shown disabled.
// With one of three terms unpaid it is enabled. With all three paid the print button takes its
// place, and becomes usable once a non-empty payment list has arrived.
void RincianTitipan::_perbaruiAksi()
{
    // Guards the dereferences of _detail below, which rely on short-circuiting while nothing is
    // loaded.
    const bool siap = _keadaan == Keadaan::siap && _detail;
    const bool lunas = siap && !_detail->termin.isEmpty() && _detail->belumLunas().isEmpty();
    _bayar->setVisible(!lunas);
    _cetak->setVisible(lunas);
    _bayar->setEnabled(siap && !_detail->belumLunas().isEmpty());
    _cetak->setLabel(_keadaanBayar == Keadaan::memuat ? QStringLiteral("Memuat kuitansi…")
                                                      : QStringLiteral("Cetak Kuitansi"));
    _cetak->setEnabled(lunas && _keadaanBayar == Keadaan::siap && !_daftarBayar.isEmpty());
    // Swapping buttons or changing the label alters the footer's size, so the dialog is laid out
    // again.
    tataUlang();
}

// The height available is that of the dialog layer, or of the window when there is no dialog, less
// 80 and kept within 380 to 860. A height of 900 gives 820, 1000 gives 860 and 400 gives 380. When
// this widget is its own window, 940 stands in, which also ends at 860.
int RincianTitipan::_tinggiMaks() const
{
    const QWidget *j = dialog() ? static_cast<const QWidget *>(dialog().data()) : window();
    const int tinggi = j && j != this ? j->height() : 940;
    return std::clamp(tinggi - 80, 380, 860);
}

int RincianTitipan::heightForWidth(int w) const
{
    // Short content keeps its natural height; only content taller than the limit is cut to it.
    return std::min(KerangkaDialog::heightForWidth(w), _tinggiMaks());
}

QCoro::Task<std::optional<bool>> RincianTitipan::buka(QWidget *konteks, KontrakTitipan kontrak,
                                                      std::shared_ptr<KaveraApi> api, KuitansiTitipan kuitansi)
{
    // The contract, client and receipt operation are copied into the builder. Closing on the
    // opener's destruction is wired up only when the opener is not an ancestor of the dialog,
    // since an ancestor already takes its children along. The connection ends with the content,
    // and dp guards against a dialog that has gone first.
    std::function<QWidget *(DialogMotion &)> bangun = [konteks, kontrak, api, kuitansi](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *r = new RincianTitipan(kontrak, api, kuitansi, dp, &d);
        // The dialog goes with the page that opened it.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, r, [dp] {
                if (dp)
                    dp->tutup();
            });
        return r;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // Three outcomes are kept apart: true from the pay button, false from the close button, and no
    // value when the dialog ended without an answer.
    if (!jawab || !jawab->isValid())
        co_return std::nullopt;
    co_return jawab->toBool();
}

} // namespace lotwise
