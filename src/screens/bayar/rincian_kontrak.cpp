/*
 * Builds the content of the payment detail dialog for one contract and answers whether the user
 * chose to pay. The constructor puts up a loading state and starts two independent loads: one for
 * the contract's detail and arrears, one that awaits the shared payment data for the history. The
 * first replaces the whole content, with either an error text or the tiles, progress bar and
 * instalment table. The history part is redrawn after either load and appears only once the main
 * content stands, so the two may finish in any order. Closing the dialog with true or false
 * carries the answer back to the awaiting opener.
 */
#include "screens/bayar/rincian_kontrak.h"

#include <QHBoxLayout>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "services/galat.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "widgets/bilah_progres.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

constexpr int kLebar = 980;
// Stands in table cells for a date, payment method or officer that is missing.
const QString kStrip = QStringLiteral("–");

TeksTema *judulBagian(const QString &teks, QWidget *parent)
{
    return new TeksTema(teks, GayaTeksTema::dengan(15, 600, &Tok::teks), parent);
}

// Takes over the text as a child of the new wrapper. The wrapper itself has no parent yet, so the
// caller must hand it on.
QWidget *bungkusTengah(TeksTema *teks, int ruang)
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, ruang, 0, ruang);
    teks->setParent(w);
    v->addWidget(teks);
    return w;
}

// The order here is the order in which selTermin appends its cells and in which the total row is
// filled; change all three together.
const QList<KolomTabel> &kolomTermin()
{
    static const QList<KolomTabel> k{
        {QStringLiteral("Termin"), 4, false}, {QStringLiteral("Jatuh tempo"), 2, false},
        {QStringLiteral("Tagihan"), 2, true}, {QStringLiteral("Terbayar"), 2, true},
        {QStringLiteral("Sisa"), 2, true},    {QStringLiteral("Status"), 3, false},
    };
    return k;
}

// Six columns, matched by position with the cells of selRiwayat and with the history's total row.
const QList<KolomTabel> &kolomRiwayat()
{
    static const QList<KolomTabel> k{
        {QStringLiteral("Tanggal"), 2, false}, {QStringLiteral("No. bukti · kuitansi"), 4, false},
        {QStringLiteral("Untuk"), 3, false},   {QStringLiteral("Metode"), 3, false},
        {QStringLiteral("Petugas"), 2, false}, {QStringLiteral("Nominal"), 2, true},
    };
    return k;
}

// The switch has no default; the return after it covers a value outside the four listed.
WarnaTema warnaStatus(StatusTermin s)
{
    switch (s) {
    case StatusTermin::lunas:
        return &Tok::sukses;
    case StatusTermin::terlambat:
        return &Tok::peringatan;
    case StatusTermin::belumDibayar:
        return &Tok::teksSekunder;
    case StatusTermin::sebagian:
        return &Tok::aksen;
    }
    return &Tok::teks;
}

// Makes one row of six cells per instalment. Date and billed amount carry their raw value beside
// the formatted text; an instalment without a due date shows the dash and gets no such value.
QList<QList<SelTabel>> selTermin(const QList<TerminRincian> &baris)
{
    QList<QList<SelTabel>> h;
    h.reserve(baris.size());
    for (const TerminRincian &b : baris) {
        SelTabel nama{b.nama};
        nama.sub = QStringLiteral("Termin ") + QString::number(b.termin);
        SelTabel tempo{b.jatuhTempo ? dmy(*b.jatuhTempo) : kStrip};
        if (b.jatuhTempo)
            tempo.nilai = NilaiUrut(*b.jatuhTempo);
        SelTabel tagihan{ribuan(b.tagihan)};
        tagihan.nilai = NilaiUrut(b.tagihan);
        SelTabel status{b.teksStatus()};
        status.warna = warnaStatus(b.status);
        h.append({nama, tempo, tagihan, SelTabel::angka(b.terbayar, {}, WarnaTema(&Tok::sukses)),
                  SelTabel::angka(b.sisa), status});
    }
    return h;
}

QList<QList<SelTabel>> selRiwayat(const QList<EntriRiwayat> &baris)
{
    QList<QList<SelTabel>> h;
    h.reserve(baris.size());
    for (const EntriRiwayat &r : baris) {
        // The date can be absent or present but invalid; both cases show the dash and leave the
        // cell without a raw value.
        const bool adaTgl = r.tgl && r.tgl->isValid();
        SelTabel tgl{adaTgl ? dmy(r.tgl->date()) : kStrip};
        // The cell shows only the day, but its raw value keeps the time too, so two payments of
        // the same day still differ.
        if (adaTgl)
            tgl.nilai = NilaiUrut(*r.tgl);
        SelTabel no{r.no};
        if (!r.sub.isEmpty())
            no.sub = r.sub;
        SelTabel untuk{r.untuk};
        // Kavera's text, shown as written: Qt would take a tooltip that looks like markup as
        // rich text.
        untuk.tooltip = Qt::convertFromPlainText(r.untuk, Qt::WhiteSpaceNormal);
        SelTabel metode{r.metode.isEmpty() ? kStrip : r.metode};
        if (!r.bank.isEmpty())
            metode.sub = r.bank;
        SelTabel oleh{r.oleh.isEmpty() ? kStrip : judulKapital(r.oleh)};
        SelTabel nom{ribuan(r.nom)};
        nom.nilai = NilaiUrut(r.nom);
        nom.warna = WarnaTema(&Tok::sukses);
        h.append({tgl, no, untuk, metode, oleh, nom});
    }
    return h;
}

} // namespace

// The subtitle is worked out from kontrak while the base is initialised, which comes before the
// members; only after that is kontrak moved into _kontrak.
RincianKontrak::RincianKontrak(std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, HasilBersama<DataBayar> dataBayar,
                               QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(QStringLiteral("Rincian Pembayaran"), subjudulRincian(kontrak), nullptr, dialog, parent)
    , _api(std::move(api))
    , _kontrak(std::move(kontrak))
    , _data(std::move(dataBayar))
{
    setObjectName(QStringLiteral("rincianKontrak"));
    setLebarMaks(kLebar);
    // The line under the title is one line, cut with an ellipsis.
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        GayaTeksTema g = sub->gaya();
        g.barisMaks = 1;
        sub->setGaya(g);
    }

    auto *kaki = new QWidget;
    kaki->setAttribute(Qt::WA_TranslucentBackground);
    auto *hf = new QHBoxLayout(kaki);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->setSpacing(10);
    hf->addStretch(1);
    // The button callbacks hold this guarded pointer instead of a bare this, so a call after the
    // dialog's content is gone does nothing.
    QPointer<RincianKontrak> hidup(this);
    _tutupKaki = new Tombol(
        QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _tutupKaki->setObjectName(QStringLiteral("rincianKontrak.tutup"));
    hf->addWidget(_tutupKaki);
    _bayar = new Tombol(
        QStringLiteral("Bayar Tagihan"),
        [hidup] {
            if (hidup)
                hidup->bayar();
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("payments"));
    _bayar->setObjectName(QStringLiteral("rincianKontrak.bayar"));
    hf->addWidget(_bayar);
    setKaki(kaki);

    // The loading content must be set before the loads start. Both run at once up to their first
    // suspension, and a load that finished without suspending would otherwise have its result
    // replaced by this placeholder.
    auto *memuat = new MemuatIsi(QStringLiteral("Memuat rincian pembayaran"), 240);
    memuat->setObjectName(QStringLiteral("rincianKontrak.memuat"));
    setIsi(memuat);
    _muat();
    _muatRiwayat();
}

// Empty until the main content has been built, as the label does not exist before.
QString RincianKontrak::teksTerbayarTampil() const
{
    return _labelTerbayar ? _labelTerbayar->teks() : QString();
}

QString RincianKontrak::teksTermin() const
{
    return _teksTermin ? _teksTermin->teks() : QString();
}

QString RincianKontrak::teksRiwayat() const
{
    return _teksRiwayat ? _teksRiwayat->teks() : QString();
}

// Visibility is checked as well as existence: the label is created hidden and shown with the
// count. Since isVisible also depends on the parents, the result is empty while the dialog itself
// is not on screen.
QString RincianKontrak::teksJumlahRiwayat() const
{
    return _jumlahRiwayat && _jumlahRiwayat->isVisible() ? _jumlahRiwayat->teks() : QString();
}

QString RincianKontrak::teksGalat() const
{
    return _teksGalat ? _teksGalat->teks() : QString();
}

// Closes the dialog with true and does not open the payment form itself; buka passes the answer
// on. With the button disabled, as for a settled contract, the call has no effect.
void RincianKontrak::bayar()
{
    if (!_bayar->isEnabled() || !dialog())
        return;
    dialog()->tutup(QVariant(true));
}

// Fetches detail and arrears side by side and shows the content only when both succeeded; one
// failure is enough for the error text.
QCoro::Task<void> RincianKontrak::_muat()
{
    // Taken before the first await, because the dialog can be destroyed while the coroutine is
    // suspended. The local api and id serve the same end: nothing is read through this between the
    // awaits.
    QPointer<RincianKontrak> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    const QString id = _kontrak.id();
    // Both reads go out at once; each is awaited to its end, so that neither outlives the other
    // unawaited.
    QCoro::Task<KontrakDetail> tDetail = api->fetchKontrakDetail(id);
    QCoro::Task<Tunggakan> tTunggakan = api->fetchTunggakan(id);
    std::optional<KontrakDetail> detail;
    std::optional<Tunggakan> tunggakan;
    // Failures are stored rather than handled in the catch block, so the second read is still
    // awaited after the first has failed.
    std::exception_ptr gagal;
    try {
        detail = co_await std::move(tDetail);
    } catch (...) {
        gagal = std::current_exception();
    }
    try {
        tunggakan = co_await std::move(tTunggakan);
    } catch (...) {
        // When both reads fail, the message comes from the detail read, whose error was stored
        // first.
        if (!gagal)
            gagal = std::current_exception();
    }
    // From here on members are touched, so a destroyed dialog ends the coroutine, without a
    // signal.
    if (!hidup)
        co_return;
    if (gagal) {
        _keadaan = Keadaan::gagal;
        _galat = pesanGalat(gagal, QStringLiteral("Kesalahan tidak dikenal."));
        _teksGalat = new TeksTema(QStringLiteral("Rincian tidak dapat dimuat: ") + *_galat,
                                  GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0, Qt::AlignCenter));
        _teksGalat->setObjectName(QStringLiteral("rincianKontrak.gagal"));
        setIsi(bungkusTengah(_teksGalat, 40));
    } else {
        // The order matters: _bangunSiap dereferences _detail, _tunggakan and _total, and
        // _isiRiwayat returns early unless the state is ready and the layout made by _bangunSiap
        // exists.
        _keadaan = Keadaan::siap;
        _detail = std::move(detail);
        _tunggakan = std::move(tunggakan);
        _total = hitungTotalRincian(_kontrak, *_detail, *_tunggakan);
        setIsi(_bangunSiap());
        // Draws whatever state the history is in by now: the spinner if it is still pending, or
        // the result or error that arrived earlier and could not be drawn yet.
        _isiRiwayat();
    }
    // Runs after success and failure alike, and so does the signal, which tells of this load only
    // and not of the history.
    _perbaruiBayar();
    emit selesaiMuat();
}

// Awaits the payment data handed over by the opener, and makes no request of its own. A failure
// here marks only the history part; the rest of the dialog stays usable.
QCoro::Task<void> RincianKontrak::_muatRiwayat()
{
    if (!_data.sah())
        co_return;
    QPointer<RincianKontrak> hidup(this);
    // A copy kept in the coroutine, so the await does not lean on a member of a dialog that may be
    // destroyed meanwhile.
    const HasilBersama<DataBayar> sumber = _data;
    std::optional<DataBayar> hasil;
    std::exception_ptr gagal;
    try {
        hasil = co_await sumber;
    } catch (...) {
        gagal = std::current_exception();
    }
    if (!hidup)
        co_return;
    if (gagal) {
        _keadaanRiwayat = Keadaan::gagal;
        _galatRiwayat = pesanGalat(gagal, QStringLiteral("Kesalahan tidak dikenal."));
    } else {
        _keadaanRiwayat = Keadaan::siap;
        _riwayat = riwayatBayar(*hasil, _kontrak);
    }
    // Draws nothing if the main content is not ready yet; _muat then makes the same call once it
    // is.
    _isiRiwayat();
}

// Builds the whole ready content and returns it without a parent, for setIsi. Needs _detail,
// _tunggakan and _total to be set. The history is left as an empty container that _isiRiwayat
// fills.
QWidget *RincianKontrak::_bangunSiap()
{
    const TotalRincian &t = *_total;
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("rincianKontrak.isi"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    _ubin = {
        new UbinAngka(QStringLiteral("Total Tagihan"), rupiah(t.total), QStringLiteral("receipt_long"), &Tok::aksen),
        new UbinAngka(QStringLiteral("Sudah Dibayar"), rupiah(t.dibayar), QStringLiteral("task_alt"), &Tok::sukses),
        new UbinAngka(QStringLiteral("Sisa Tagihan"), t.lunas() ? QStringLiteral("Lunas") : rupiah(t.sisa),
                      QStringLiteral("account_balance_wallet"), &Tok::peringatan, true),
    };
    auto *ubin = new BarisUbin(_ubin, 200, w);
    ubin->setObjectName(QStringLiteral("ringkasan"));
    v->addWidget(ubin);
    v->addSpacing(14);

    auto *progres = new QWidget(w);
    progres->setAttribute(Qt::WA_TranslucentBackground);
    auto *hp = new QHBoxLayout(progres);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->setSpacing(12);
    GayaBilahProgres gb;
    gb.tinggi = 8;
    // The fill colour: the dialog itself stands on the surface colour, which would hide the track.
    gb.jalur = &Tok::isian;
    gb.isi = t.lunas() ? &Tok::sukses : &Tok::aksen;
    _bilah = new BilahProgres(progres, gb);
    _bilah->setObjectName(QStringLiteral("rincianKontrak.bilah"));
    _bilah->setNilai(t.rasio);
    hp->addWidget(_bilah, 1, Qt::AlignVCenter);
    _labelTerbayar = new TeksTema(teksTerbayar(t.rasio), GayaTeksTema::dengan(12.5, 500, &Tok::teksSekunder), progres);
    _labelTerbayar->setObjectName(QStringLiteral("rincianKontrak.terbayar"));
    hp->addWidget(_labelTerbayar, 0, Qt::AlignVCenter);
    v->addWidget(progres);
    v->addSpacing(22);

    v->addWidget(judulBagian(QStringLiteral("Jadwal Termin"), w));
    v->addSpacing(8);
    // Exactly one of the two is set below: the text when the schedule is empty, the table
    // otherwise. teksTermin therefore returns something only in the first case.
    _tabelTermin = nullptr;
    _teksTermin = nullptr;
    if (_detail->jadwal.isEmpty()) {
        _teksTermin = new TeksTema(QStringLiteral("Jadwal termin tidak tersedia."),
                                   GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0), w);
        _teksTermin->setObjectName(QStringLiteral("rincianKontrak.tanpaTermin"));
        v->addWidget(_teksTermin);
    } else {
        SelTabel totalBayar{ribuan(t.dibayar)};
        totalBayar.warna = WarnaTema(&Tok::sukses);
        // One cell per column, the empty ones standing under due date and status. The sums come
        // from _total, the same source as the tiles, and are not added up from the rows.
        QList<SelTabel> total{SelTabel{QStringLiteral("Total")}, SelTabel{}, SelTabel{ribuan(t.total)}, totalBayar,
                              SelTabel{ribuan(t.sisa)},          SelTabel{}};
        _tabelTermin = new TabelLaporan(kolomTermin(), selTermin(terminRincian(*_detail, *_tunggakan)), total, w);
        _tabelTermin->setObjectName(QStringLiteral("rincianKontrak.termin"));
        v->addWidget(_tabelTermin);
    }
    v->addSpacing(22);

    auto *kepalaRiwayat = new QWidget(w);
    kepalaRiwayat->setAttribute(Qt::WA_TranslucentBackground);
    auto *hr = new QHBoxLayout(kepalaRiwayat);
    hr->setContentsMargins(0, 0, 0, 0);
    hr->setSpacing(10);
    hr->addWidget(judulBagian(QStringLiteral("Riwayat Pembayaran"), kepalaRiwayat), 0, Qt::AlignVCenter);
    _jumlahRiwayat = new TeksTema({}, GayaTeksTema::dengan(12, 400, &Tok::teksRedup), kepalaRiwayat);
    _jumlahRiwayat->setObjectName(QStringLiteral("rincianKontrak.jumlahRiwayat"));
    // Stays hidden until the history has arrived, so that no count shows during loading or after a
    // failure.
    _jumlahRiwayat->hide();
    hr->addWidget(_jumlahRiwayat, 0, Qt::AlignVCenter);
    hr->addStretch(1);
    v->addWidget(kepalaRiwayat);
    v->addSpacing(8);
    // The history has its own container and layout so that it can be swapped without rebuilding
    // the tiles and the instalment table.
    auto *wadah = new QWidget(w);
    wadah->setAttribute(Qt::WA_TranslucentBackground);
    _lapisRiwayat = new QVBoxLayout(wadah);
    _lapisRiwayat->setContentsMargins(0, 0, 0, 0);
    _isiRiwayatW = nullptr;
    v->addWidget(wadah);
    v->addStretch(1);
    return w;
}

// Replaces the history part with the one for the current state: spinner, error, empty note or
// table. It can be called repeatedly, and does nothing before the main content is there.
void RincianKontrak::_isiRiwayat()
{
    if (_keadaan != Keadaan::siap || !_lapisRiwayat)
        return;
    // Deletion waits for the event loop, so the old part is hidden first; otherwise it would
    // remain on screen beside the new one for a moment.
    if (_isiRiwayatW) {
        _isiRiwayatW->hide();
        _isiRiwayatW->deleteLater();
        _isiRiwayatW = nullptr;
    }
    // Both may point into the part just removed, and the naming below relies on at most one of
    // them being set anew.
    _tabelRiwayat = nullptr;
    _teksRiwayat = nullptr;
    QWidget *isi = nullptr;
    switch (_keadaanRiwayat) {
    case Keadaan::memuat: {
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 6, 0, 6);
        auto *putar = new IndikatorPutar(22, 2.5, w);
        putar->setObjectName(QStringLiteral("rincianKontrak.memuatRiwayat"));
        h->addWidget(putar);
        h->addStretch(1);
        isi = w;
        break;
    }
    case Keadaan::gagal:
        _teksRiwayat =
            new TeksTema(QStringLiteral("Riwayat pembayaran gagal dimuat: ") + _galatRiwayat.value_or(QString()),
                         GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0));
        isi = _teksRiwayat;
        break;
    case Keadaan::siap:
        _jumlahRiwayat->setTeks(QString::number(_riwayat.size()) + QStringLiteral(" kali bayar"));
        _jumlahRiwayat->show();
        if (_riwayat.isEmpty()) {
            _teksRiwayat = new TeksTema(QStringLiteral("Belum ada pembayaran tercatat."),
                                        GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0));
            isi = _teksRiwayat;
        } else {
            SelTabel jumlah{ribuan(jumlahRiwayat(_riwayat))};
            jumlah.warna = WarnaTema(&Tok::sukses);
            // Label, four empty cells and the sum make the six columns, which puts the sum under
            // the amounts.
            QList<SelTabel> total{
                SelTabel{QStringLiteral("Total")}, SelTabel{}, SelTabel{}, SelTabel{}, SelTabel{}, jumlah};
            _tabelRiwayat = new TabelLaporan(kolomRiwayat(), selRiwayat(_riwayat), total);
            isi = _tabelRiwayat;
        }
        break;
    }
    // The error and the empty note share this name; teksRiwayat returns either one.
    if (_teksRiwayat)
        _teksRiwayat->setObjectName(QStringLiteral("rincianKontrak.teksRiwayat"));
    if (_tabelRiwayat)
        _tabelRiwayat->setObjectName(QStringLiteral("rincianKontrak.riwayat"));
    _isiRiwayatW = isi;
    _lapisRiwayat->addWidget(isi);
    // A child added to a parent already on screen starts hidden, and layouts pass over hidden
    // widgets, so it is shown before tataUlang is called.
    isi->show();
    tataUlang();
}

// Locks the button only when the arrears have loaded and list nothing unpaid. After a failed load
// the contract is not known to be settled, so paying stays possible.
void RincianKontrak::_perbaruiBayar()
{
    const bool lunas = _keadaan == Keadaan::siap && _tunggakan && _tunggakan->belumLunas().isEmpty();
    _bayar->setLabel(lunas ? QStringLiteral("Sudah Lunas") : QStringLiteral("Bayar Tagihan"));
    _bayar->setEnabled(!lunas);
}

// Takes the height of the dialog, or of the window if there is none, less 80 and kept within 420
// to 900. A height of 700 gives 620, 450 gives 420 and 1200 gives 900. When the window is this
// widget itself, 980 is used instead, giving 900, so that its own height does not feed back into
// the result.
int RincianKontrak::_tinggi() const
{
    const QWidget *j = dialog() ? static_cast<const QWidget *>(dialog().data()) : window();
    const int tinggi = j && j != this ? j->height() : 980;
    return std::clamp(tinggi - 80, 420, 900);
}

// The height follows the surrounding window and not the width, so the content scrolling or growing
// does not enter into it; the layout's top and bottom margins come on top of _tinggi.
int RincianKontrak::heightForWidth(int w) const
{
    Q_UNUSED(w);
    const QMargins m = layout()->contentsMargins();
    return _tinggi() + m.top() + m.bottom();
}

// Shows the dialog and suspends until it is closed.
QCoro::Task<bool> RincianKontrak::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak,
                                       HasilBersama<DataBayar> dataBayar)
{
    // Captures copies, as the builder is moved into tampilDialog and must not refer to this
    // function's parameters.
    std::function<QWidget *(DialogMotion &)> bangun = [konteks, api, kontrak, dataBayar](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *r = new RincianKontrak(api, kontrak, dataBayar, dp, &d);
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
    // Only a value that converts to true counts as the choice to pay; closing without an answer
    // gives false.
    co_return jawab && jawab->toBool();
}

} // namespace lotwise
