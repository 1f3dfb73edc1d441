/*
 * Shows a booking as the contract it would become and, once confirmed, creates that contract
 * through the Kavera API. Opening the dialog loads the booking detail and then a contract number
 * for the chosen date; another date fetches the number again, and buat fetches it once more just
 * before it posts. While buat is at work _sibuk turns off the buttons and the ways to close. The
 * loading and creating steps are coroutines that can resume after the dialog is gone, so they
 * check a QPointer before they touch it again. The schedule table inside sorts and rebuilds itself
 * independently of these steps.
 */
#include "screens/kontrak/pratinjau_kontrak.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "screens/kontrak/kontrak_tabel.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/galat_tampak.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"

namespace lotwise {

namespace {

// A rounded panel (radius 12) on the subtle fill, holding its children stacked.
class PanelLembut : public QWidget {
public:
    explicit PanelLembut(int ruang, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(ruang, ruang, ruang, ruang);
        v->setSpacing(6);
    }
    // The cast holds because the constructor sets this very layout. Adding a widget also makes the
    // panel its parent, so rows can be made without one.
    void tambah(QWidget *w) { static_cast<QVBoxLayout *>(layout())->addWidget(w); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// The date picker of "Ubah".
QCoro::Task<std::optional<QDate>> pilihTanggalKontrak(QWidget *konteks, QDate awal, QDate pertama, QDate terakhir)
{
    return dialogTanggal(konteks, QStringLiteral("Tanggal kontrak"), awal, pertama, terakhir);
}

// The alert "Buat kontrak?" with "Batal" and "Iya, Buat Kontrak"; a tap outside is a no.
QCoro::Task<bool> dialogKonfirmasi(QWidget *konteks, QString teks)
{
    QCoro::Task<bool> t = tanyaYa(konteks, {.nama = QStringLiteral("kontrak.konfirmasi"),
                                            .judul = QStringLiteral("Buat kontrak?"),
                                            .teks = std::move(teks),
                                            .tidak = QStringLiteral("Batal"),
                                            .ya = QStringLiteral("Iya, Buat Kontrak"),
                                            .lebarMaks = 460});
    co_return co_await std::move(t);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TabelJadwal

TabelJadwal::TabelJadwal(QList<BarisJadwal> jadwal, QWidget *parent)
    : QWidget(parent)
    , _jadwal(std::move(jadwal))
{
    setObjectName(QStringLiteral("tabelJadwal"));
    setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(this);
    _lapis->setContentsMargins(14, 8, 14, 8);
    _lapis->setSpacing(0);
    _sempit = Layar::sempit(this);
    _bangun();
}

QList<BarisJadwal> TabelJadwal::tampil() const
{
    // The layout goes along with the sort state because a column number alone does not name a
    // column: 2 is "NOMINAL" when narrow and "JATUH TEMPO" when wide.
    return urutkanJadwal(_jadwal, _urut, _sempit);
}

void TabelJadwal::klikJudul(int i)
{
    _urut = _urut.klik(i);
    _bangun();
}

QStringList TabelJadwal::teksBaris(int k) const
{
    // A k outside the rows gives an empty list.
    return _teks.value(k);
}

void TabelJadwal::_bangun()
{
    // The title that was clicked may still be handling its click, so widgets are deleted later and
    // not at once.
    while (QLayoutItem *item = _lapis->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // Each row is a nested layout, but its widgets are children of the table. Deleting only
        // the layout would leave them standing on the table, so they are taken out one by one
        // first.
        if (QLayout *l = item->layout()) {
            while (QLayoutItem *anak = l->takeAt(0)) {
                if (QWidget *w = anak->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete anak;
            }
        }
        delete item;
    }
    _teks.clear();
    struct Kol {
        QString label;
        int flex; // 0: fixed width
        int lebar;
        bool kanan;
    };
    // Columns with flex 0 have a fixed width; the others share what is left by their flex. Wide,
    // the shares are 3, 2, 1 and 3, so 270 left over is split into 90, 60, 30 and 90.
    const QList<Kol> kolom = _sempit ? QList<Kol>{{QStringLiteral("#"), 0, 30, false},
                                                  {QStringLiteral("JENIS · TEMPO"), 3, 0, false},
                                                  {QStringLiteral("NOMINAL"), 2, 0, true}}
                                     : QList<Kol>{{QStringLiteral("#"), 0, 40, false},
                                                  {QStringLiteral("JENIS"), 3, 0, false},
                                                  {QStringLiteral("JATUH TEMPO"), 2, 0, false},
                                                  {QStringLiteral("%"), 1, 0, true},
                                                  {QStringLiteral("NOMINAL"), 3, 0, true}};
    const auto baris = [&](const QList<QWidget *> &sel) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 8, 0, 8);
        h->setSpacing(12);
        for (int i = 0; i < sel.size() && i < kolom.size(); ++i) {
            QWidget *w = sel.at(i);
            if (kolom.at(i).flex == 0) {
                w->setFixedWidth(kolom.at(i).lebar);
                h->addWidget(w);
            } else {
                // Titles and rows are separate layouts. Ignoring each cell's own width hint leaves
                // the split to the flex factors, so the columns line up whatever the texts are.
                QSizePolicy sp = w->sizePolicy();
                sp.setHorizontalPolicy(QSizePolicy::Ignored);
                w->setSizePolicy(sp);
                h->addWidget(w, kolom.at(i).flex);
            }
        }
        // This also makes the table the parent of cells created without one, such as the amount
        // cell.
        _lapis->addLayout(h);
    };
    QPointer<TabelJadwal> hidup(this);
    GayaJudul gj;
    gj.ukuran = 11;
    gj.bobot = 600;
    gj.jarak = 0.4;
    QList<QWidget *> judul;
    for (int i = 0; i < kolom.size(); ++i) {
        auto *j = new JudulUrut(
            kolom.at(i).label, _urut.aktif(i), _urut.turun,
            [hidup, i] {
                if (hidup)
                    hidup->klikJudul(i);
            },
            kolom.at(i).kanan ? Qt::AlignRight : Qt::AlignLeft, gj, 2, this);
        j->setObjectName(QStringLiteral("jadwal.judul"));
        judul.append(j);
    }
    baris(judul);
    _lapis->addWidget(new GarisTipis(this));

    const QList<BarisJadwal> urut = tampil();
    const GayaTeksTema biasa = GayaTeksTema::dengan(13, 400, &Tok::teks);
    GayaTeksTema kanan = GayaTeksTema::dengan(13, 400, &Tok::teks, 1, Qt::AlignRight | Qt::AlignVCenter);
    for (int k = 0; k < urut.size(); ++k) {
        const BarisJadwal &b = urut.at(k);
        const QString no = QString::number(b.termin);
        const QString jenis = judulKapital(b.jenis);
        const QString tempo = b.jatuhTempo ? dmy(*b.jatuhTempo) : QStringLiteral("–");
        const QString persen = teksPersenJadwal(b.persen);
        const QString nominal = QStringLiteral("Rp ") + ribuan(b.nominal);
        auto *selNominal = new TeksDua(nominal, std::nullopt, true);
        selNominal->setObjectName(QStringLiteral("jadwal.nominal"));
        if (_sempit) {
            // Without a percent the separator is left out too, so the line holds just the due
            // date.
            const QString bawah = persen.isEmpty() ? tempo : tempo + QStringLiteral("  ·  ") + persen;
            auto *jenisTempo = new QWidget(this);
            jenisTempo->setAttribute(Qt::WA_TranslucentBackground);
            auto *v = new QVBoxLayout(jenisTempo);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(2);
            v->addWidget(new TeksTema(jenis, biasa, jenisTempo));
            v->addWidget(new TeksTema(bawah, GayaTeksTema::dengan(12, 400, &Tok::teksRedup), jenisTempo));
            baris({new TeksTema(no, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder), this), jenisTempo, selNominal});
            // _teks follows the order shown and the current layout: three texts per row here, with
            // type and due date joined by a line break, and five in the wide form.
            _teks.append({no, jenis + u'\n' + bawah, nominal});
        } else {
            baris({new TeksTema(no, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder), this),
                   new TeksTema(jenis, biasa, this), new TeksTema(tempo, biasa, this),
                   new TeksTema(persen, kanan, this), selNominal});
            _teks.append({no, jenis, tempo, persen, nominal});
        }
        if (k + 1 < urut.size())
            _lapis->addWidget(new GarisTipis(this));
    }
    updateGeometry();
    // A rebuild can change the table's height. Only a window that is itself a KerangkaDialog is
    // asked to fit again; for another window the cast gives null.
    if (auto *kerangka = qobject_cast<KerangkaDialog *>(window()))
        kerangka->tataUlang();
}

void TabelJadwal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Tok::aktif().garis, 1));
    p.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path, so the inset of 0.5 keeps the whole line within the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void TabelJadwal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    if (sempit != _sempit) {
        _sempit = sempit;
        _bangun();
    }
}

// ---------------------------------------------------------------------------------------------
// PratinjauKontrak

PratinjauKontrak::PilihTanggal &PratinjauKontrak::pemilihTanggal()
{
    // One function object is shared by all previews. It is returned by reference, so an assignment
    // to it replaces the picker for later calls.
    static PilihTanggal f = pilihTanggalKontrak;
    return f;
}

PratinjauKontrak::Konfirmasi &PratinjauKontrak::konfirmasi()
{
    // Shared and replaceable in the same way as the date picker.
    static Konfirmasi f = dialogKonfirmasi;
    return f;
}

// The base class is initialised first, so the subtitle reads booking before it is moved into
// _booking. The date starts as today.
PratinjauKontrak::PratinjauKontrak(BookingSiapKontrak booking, std::shared_ptr<KaveraApi> api, QString proyekId,
                                   QPointer<DialogMotion> dialog, OnBerubah onBerubah, QWidget *parent)
    : KerangkaDialog(QStringLiteral("Kontrak Baru"), subjudulPratinjau(booking), nullptr, std::move(dialog), parent)
    , _booking(std::move(booking))
    , _api(std::move(api))
    , _proyekId(std::move(proyekId))
    , _onBerubah(std::move(onBerubah))
    , _tanggal(QDate::currentDate())
{
    setObjectName(QStringLiteral("pratinjauKontrak"));
    const bool sempit = Layar::sempit(this);

    // Footer: the note, "Tutup" and the filled button.
    auto *kaki = new QWidget;
    kaki->setAttribute(Qt::WA_TranslucentBackground);
    auto *catatan = new TeksTema(QStringLiteral("Data kontrak diambil dari booking, sama seperti form Kontrak "
                                                "Penjualan di web Kavera."),
                                 GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 0), kaki);
    QPointer<PratinjauKontrak> hidup(this);
    _tutupKaki = new Tombol(
        QStringLiteral("Tutup"),
        [hidup] {
            // Closing here answers false. The test of _sibuk keeps a running creation from losing
            // its dialog.
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _tutupKaki->setObjectName(QStringLiteral("kontrak.tutup"));
    _buat = new Tombol(
        QStringLiteral("Buat Kontrak"),
        [hidup] {
            if (hidup)
                hidup->buat();
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("description"));
    _buat->setObjectName(QStringLiteral("kontrak.buat"));
    // The form of the footer is chosen once, here. When narrow, the note stands above the buttons
    // and these share the width 1 to 2.
    if (sempit) {
        auto *v = new QVBoxLayout(kaki);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        v->addWidget(catatan);
        auto *h = new QHBoxLayout;
        h->setSpacing(10);
        h->addWidget(_tutupKaki, 1);
        h->addWidget(_buat, 2);
        v->addLayout(h);
    } else {
        auto *h = new QHBoxLayout(kaki);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addWidget(catatan, 1);
        h->addWidget(_tutupKaki);
        h->addWidget(_buat);
    }
    setKaki(kaki);
    setIsi(new MemuatIsi(QStringLiteral("Memuat data booking"), 200));
    // A tap outside or Escape asks before it drops a date that was changed.
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(),
                                  [this] { return QStringList{_tanggal.toString(Qt::ISODate)}; });
    // Needs both footer buttons. As no detail is loaded yet, "Buat Kontrak" starts turned off.
    _perbaruiTombol();
    // The task runs on without being awaited. It comes last because it uses _pantau and the
    // buttons when it finishes.
    _muatDetail();
}

PratinjauKontrak::~PratinjauKontrak() = default;

// The result has three forms: true when the contract was made, false when "Tutup" was pressed or
// the outcome stayed uncertain, and nullopt when the dialog ended without an answer.
QCoro::Task<std::optional<bool>> PratinjauKontrak::buka(QWidget *konteks, BookingSiapKontrak booking,
                                                        std::shared_ptr<KaveraApi> api, QString proyekId,
                                                        OnBerubah onBerubah)
{
    // The captures are copies, so the builder does not depend on this function's parameters. A
    // page that is an ancestor of the dialog takes it along when it is destroyed, so only other
    // pages need the connection; p is its receiver, which ends the connection together with the
    // preview.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *p = new PratinjauKontrak(booking, api, proyekId, dp, onBerubah, &d);
        // The dialog closes with its page, so nothing shows what the page has left.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, p, [dp] {
                if (dp)
                    dp->tutup();
            });
        return p;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    if (!jawab)
        co_return std::nullopt;
    co_return jawab->toBool();
}

QString PratinjauKontrak::teksNomor() const
{
    return teksNomorKontrak(_keadaanNomor, _nomor);
}

QCoro::Task<void> PratinjauKontrak::_muatDetail()
{
    QPointer<PratinjauKontrak> hidup(this);
    // This copy keeps the API object alive for the length of the request, even if the dialog and
    // its own pointer go.
    const std::shared_ptr<KaveraApi> api = _api;
    std::exception_ptr gagal;
    std::optional<BookingDetail> d;
    try {
        QCoro::Task<BookingDetail> t = api->fetchBookingDetail(_booking.id());
        d = co_await std::move(t);
    } catch (...) {
        // The error is carried out of the handler, so that success and failure pass the same check
        // for a dialog that has gone before any member is written.
        gagal = std::current_exception();
    }
    if (!hidup)
        co_return;
    if (gagal)
        _galatDetail = pesanGalat(gagal);
    else
        _detail = std::move(d);
    // Runs for both outcomes: _bangunIsi shows the error text or the booking, depending on which
    // of the two members was set.
    _bangunIsi();
    _pantau->tandaiAwal();
    _perbaruiTombol();
    emit berubah();
    // The number request needs prop_id from the detail, so it can start only now.
    if (_detail)
        _muatNomor();
}

QCoro::Task<void> PratinjauKontrak::_muatNomor()
{
    if (!_detail)
        co_return;
    // Each fetch takes the next generation. If the date changes while fetch 1 is running, fetch 2
    // starts; should 1 answer last, 1 no longer equals 2 and its number is dropped, so a number
    // for the old date never replaces the newer one.
    const int generasi = ++_generasiNomor;
    _keadaanNomor = KeadaanNomor::memuat;
    _perbaruiNomor();
    QPointer<PratinjauKontrak> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    bool gagal = false;
    QString nomor;
    try {
        QCoro::Task<QString> t = api->fetchNomorKontrak(_detail->s("prop_id"), _proyekId, _tanggal);
        nomor = co_await std::move(t);
    } catch (...) {
        // A failure only changes what the number row shows. It does not block the button, since
        // buat asks for a number of its own.
        gagal = true;
    }
    if (!hidup)
        co_return;
    // Counts each finished fetch, including outdated ones.
    ++_nomorSelesai;
    // Only the latest fetch is shown.
    if (generasi == _generasiNomor) {
        _keadaanNomor = gagal ? KeadaanNomor::gagal : KeadaanNomor::ada;
        // After a failure nomor is still empty, so an earlier number does not linger.
        _nomor = nomor;
        _perbaruiNomor();
    }
    emit berubah();
}

void PratinjauKontrak::_bangunIsi()
{
    // The error and loading bodies return early without making these widgets. Clearing the
    // pointers first lets the methods that update the body test for null and not write to parts of
    // an earlier one.
    _barisNomor = nullptr;
    _barisTanggal = nullptr;
    _teksGalat = nullptr;
    _munculGalat = nullptr;
    _ubah = nullptr;
    auto *isi = new QWidget(bungkusIsi());
    isi->setObjectName(QStringLiteral("pratinjau.isi"));
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // A load error comes first and is final for this body: no rows, no schedule and no room for
    // later error texts.
    if (_galatDetail) {
        auto *t = new TeksTema(QStringLiteral("Data booking tidak dapat dimuat: ") + *_galatDetail,
                               GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0), isi);
        t->setObjectName(QStringLiteral("pratinjau.gagal"));
        v->addWidget(t);
        setIsi(isi);
        return;
    }
    if (!_detail) {
        setIsi(new MemuatIsi(QStringLiteral("Memuat data booking"), 200));
        return;
    }
    const BookingDetail &d = *_detail;
    _barisNomor = new BarisLabel(QStringLiteral("No. kontrak"), teksNomor(), true, isi);
    _barisNomor->setObjectName(QStringLiteral("pratinjau.nomor"));
    v->addWidget(_barisNomor);

    auto *barisTgl = new QWidget(isi);
    barisTgl->setAttribute(Qt::WA_TranslucentBackground);
    auto *ht = new QHBoxLayout(barisTgl);
    ht->setContentsMargins(0, 0, 0, 0);
    _barisTanggal = new BarisLabel(QStringLiteral("Tanggal kontrak"), tanggalPanjang(_tanggal), false, barisTgl);
    _barisTanggal->setObjectName(QStringLiteral("pratinjau.tanggal"));
    ht->addWidget(_barisTanggal, 1);
    QPointer<PratinjauKontrak> hidup(this);
    _ubah = new Tombol(
        QStringLiteral("Ubah"),
        [hidup] {
            if (hidup)
                hidup->pilihTanggal();
        },
        barisTgl, GayaTombol::teksSaja(), QStringLiteral("calendar_today"));
    _ubah->setObjectName(QStringLiteral("pratinjau.ubah"));
    ht->addWidget(_ubah, 0, Qt::AlignVCenter);
    v->addWidget(barisTgl);

    // The name in crbyr_nama wins; cara_bayar is used only when it is empty.
    const QString caraBayar = d.s("crbyr_nama").isEmpty() ? d.s("cara_bayar") : d.s("crbyr_nama");
    v->addWidget(new BarisLabel(QStringLiteral("Konsumen"),
                                gabungIsi({d.s("cus_nm"), d.s("cus_identitas")}, QStringLiteral(" · ")), false, isi));
    v->addWidget(new BarisLabel(
        QStringLiteral("Unit"),
        gabungIsi({d.s("sprop_blok"), judulKapital(d.s("sprop_cluster")), d.s("sprop_type")}, QStringLiteral(" · ")),
        false, isi));
    v->addWidget(new BarisLabel(
        QStringLiteral("Marketing"),
        gabungIsi({judulKapital(d.s("mrk_nm")), judulKapital(d.s("comrk_nm"))}, QStringLiteral(" / ")), false, isi));
    v->addWidget(new BarisLabel(QStringLiteral("Cara bayar"), caraBayar, false, isi));
    v->addSpacing(12);

    const RingkasanPratinjau r = ringkasanPratinjau(d);
    auto *panel = new PanelLembut(10, isi);
    panel->setObjectName(QStringLiteral("pratinjau.ringkasan"));
    panel->tambah(new SummaryRow(QStringLiteral("Harga standar"), r.hargaStandar));
    // Discount, tax and other amounts are optional: a missing one gets no row at all, while the
    // standard price, booking fee and total are always listed.
    if (r.diskon)
        panel->tambah(new SummaryRow(QStringLiteral("Diskon"), *r.diskon));
    if (r.ppn)
        panel->tambah(new SummaryRow(QStringLiteral("PPN"), *r.ppn));
    if (r.lain)
        panel->tambah(new SummaryRow(QStringLiteral("Biaya/potongan lain"), *r.lain));
    panel->tambah(new SummaryRow(QStringLiteral("Booking fee"), r.bookingFee));
    panel->tambah(new SummaryRow(QStringLiteral("Total jadwal bayar"), r.totalJadwal, true));
    v->addWidget(panel);
    v->addSpacing(16);
    v->addWidget(new TeksTema(QStringLiteral("Jadwal Pembayaran (dari booking)"),
                              GayaTeksTema::dengan(15, 600, &Tok::teks), isi));
    v->addSpacing(8);
    // This only chooses between the table and a notice. Whether a contract can be made is decided
    // in _perbaruiTombol from jadwalPembayaranCicilan.
    const QList<BarisJadwal> jadwal = jadwalBooking(d);
    if (jadwal.isEmpty()) {
        auto *t = new TeksTema(QStringLiteral("Booking ini belum punya jadwal pembayaran."),
                               GayaTeksTema::dengan(13, 400, &Tok::teksRedup, 0), isi);
        t->setObjectName(QStringLiteral("pratinjau.tanpaJadwal"));
        v->addWidget(t);
    } else {
        v->addWidget(new TabelJadwal(jadwal, isi));
    }
    // The error text is made empty along with the body, so that _setGalat later only has to fill
    // and reveal it.
    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0), isi);
    _teksGalat->setObjectName(QStringLiteral("pratinjau.galat"));
    _teksGalat->setContentsMargins(0, 12, 0, 0);
    _munculGalat = new MunculAnak(_teksGalat, isi);
    // Lets eventFilter see each change of height while the text opens or closes.
    _munculGalat->installEventFilter(this);
    v->addWidget(_munculGalat);
    setIsi(isi);
    // Puts back an error that was set while no full body stood, without animation.
    _teksGalat->setTeks(_galat.value_or(QString()));
    _munculGalat->setTampil(_galat.has_value(), false);
    tataUlang();
}

void PratinjauKontrak::_perbaruiNomor()
{
    // There is no number row in the loading and error bodies; teksNomor then supplies the current
    // text when the full body is built.
    if (_barisNomor)
        _barisNomor->setNilai(teksNomor());
}

// Derives the state of all controls from _sibuk and _detail, so it has to run after each change of
// either.
void PratinjauKontrak::_perbaruiTombol()
{
    _buat->setSibuk(_sibuk);
    _buat->setLabel(_sibuk ? QStringLiteral("Membuat…") : QStringLiteral("Buat Kontrak"));
    // Needs a loaded booking with at least one instalment. The state of the number does not count.
    _buat->setEnabled(!_sibuk && _detail && !_detail->jadwalPembayaranCicilan.isEmpty());
    _tutupKaki->setEnabled(!_sibuk);
    if (_ubah)
        _ubah->setEnabled(!_sibuk);
    // While the contract is being made the dialog stays: its answer is what tells the page.
    tombolTutup()->setEnabled(!_sibuk);
    if (dialog())
        dialog()->setBarrierDismissible(!_sibuk);
}

void PratinjauKontrak::_setGalat(std::optional<QString> galat)
{
    // Stored even when there is no place to show it; _bangunIsi reads it when it builds the body.
    _galat = std::move(galat);
    if (!_munculGalat)
        return;
    // A text going away keeps its words while its room closes.
    if (_galat)
        _teksGalat->setTeks(*_galat);
    _munculGalat->perbarui();
    _munculGalat->setTampil(_galat.has_value(), true);
    tataUlang();
}

bool PratinjauKontrak::eventFilter(QObject *o, QEvent *e)
{
    // The dialog fits its body at every step of the error text's growing and shrinking.
    if (o == _munculGalat && e->type() == QEvent::Resize)
        tataUlang();
    // The event is not swallowed here, so the resize still takes its normal course.
    return KerangkaDialog::eventFilter(o, e);
}

QCoro::Task<void> PratinjauKontrak::pilihTanggal()
{
    if (_sibuk)
        co_return;
    QPointer<PratinjauKontrak> hidup(this);
    const QDate hariIni = QDate::currentDate();
    // The range runs from 1 January of last year to 1 January of next year: in 2025 that is 1
    // January 2024 to 1 January 2026.
    QCoro::Task<std::optional<QDate>> t =
        pemilihTanggal()(this, _tanggal, QDate(hariIni.year() - 1, 1, 1), QDate(hariIni.year() + 1, 1, 1));
    const std::optional<QDate> dipilih = co_await std::move(t);
    // A cancelled picker gives no date, and then the old date and its number stay.
    if (!hidup || !dipilih || !dipilih->isValid())
        co_return;
    setTanggal(*dipilih);
}

void PratinjauKontrak::setTanggal(const QDate &tanggal)
{
    // The date has to be stored before _muatNomor, which reads it for the request. Before the
    // detail has loaded _muatNomor returns at once, and the fetch that follows the detail uses the
    // new date. The range of the picker is not checked here.
    _tanggal = tanggal;
    if (_barisTanggal)
        _barisTanggal->setNilai(tanggalPanjang(_tanggal));
    _muatNomor();
}

// Goes in a fixed order: confirm, lock, fetch a fresh number, build the body, post, tell the page,
// then close or show the error. Up to the post, a dialog that has gone stops everything; after it,
// the page is still told.
QCoro::Task<void> PratinjauKontrak::buat()
{
    // Repeats the button's conditions, because the method can also be called without the button.
    if (_sibuk || !_detail || _detail->jadwalPembayaranCicilan.isEmpty())
        co_return;
    QPointer<PratinjauKontrak> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    // Copied into the coroutine because it may have to be called after the dialog and its members
    // are gone.
    const OnBerubah onBerubah = _onBerubah;
    QCoro::Task<bool> tk = konfirmasi()(this, teksKonfirmasiKontrak(_booking, _tanggal));
    const bool ya = co_await std::move(tk);
    // _sibuk is tested again because two calls can wait at the confirmation together. The first to
    // go on sets it with no wait in between, so the second stops here and only one contract is
    // posted.
    if (!hidup || !ya || _sibuk)
        co_return;
    _sibuk = true;
    _setGalat(std::nullopt);
    _perbaruiTombol();
    emit berubah();
    // Copies of detail, date and project make the number and the body belong together, and they do
    // not depend on the dialog during the waits.
    const BookingDetail detail = *_detail;
    const QDate tanggal = _tanggal;
    const QString proyekId = _proyekId;

    // The number is asked for again: another contract may have taken the one shown.
    std::exception_ptr gagalNomor;
    QString nomor;
    try {
        QCoro::Task<QString> tn = api->fetchNomorKontrak(detail.s("prop_id"), proyekId, tanggal);
        nomor = co_await std::move(tn);
    } catch (...) {
        gagalNomor = std::current_exception();
    }
    // If the dialog went away while the number was fetched, nothing has been posted yet and the
    // work simply ends.
    if (!hidup)
        co_return;
    // Unlocks the dialog and shows the message, so the user can try again. It uses this directly,
    // so it may be called only after a check of hidup with no wait since.
    const auto gagal = [this](const QString &pesan) {
        _sibuk = false;
        _setGalat(pesan);
        _perbaruiTombol();
        tampakkanGalat(this, _teksGalat, pesan);
        emit berubah();
    };
    if (gagalNomor) {
        gagal(QStringLiteral("Nomor kontrak tidak dapat diambil: ") + pesanGalat(gagalNomor));
        co_return;
    }
    FormBody body;
    try {
        body = bodyKontrakBaru(detail.data, nomor, tanggal);
    } catch (const DataTidakValid &e) {
        // Nothing is posted for a booking whose lists cannot be read.
        gagal(e.message);
        co_return;
    }
    // From here on the outcome is ok, uncertain (takPasti) or a plain refusal, and each takes its
    // own path below.
    QCoro::Task<BookingResult> tc = api->createKontrak(std::move(body));
    const BookingResult hasil = co_await std::move(tc);
    // The page reloads when the contract was made or may have been, even if this dialog has gone.
    if ((hasil.ok || hasil.takPasti) && onBerubah)
        onBerubah();
    if (!hidup)
        co_return;
    if (hasil.ok || hasil.takPasti) {
        // The window is looked up before the dialog closes, because the message has to appear on
        // something that stays. An uncertain outcome closes the dialog as well: left open, it
        // would offer the button again for a contract that may already exist.
        QWidget *tuan = dialog() ? dialog()->window() : window();
        if (dialog())
            dialog()->tutup(QVariant(hasil.ok));
        // An uncertain outcome shows the server call's own message as an error, while buka gets
        // false although the page has been told to reload.
        if (hasil.ok)
            snack::tampil(tuan, pesanKontrakDibuat(nomor, hasil.pesan));
        else
            snack::tampil(tuan, hasil.pesan, snack::Jenis::galat);
        emit berubah();
        co_return;
    }
    // A refusal leaves the dialog open with its date, and the next try fetches a new number.
    gagal(hasil.pesan);
}

} // namespace lotwise
