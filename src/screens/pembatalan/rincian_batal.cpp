/*
 * Shows one cancellation in a dialog, with its facts, its money lines and a way on to editing it.
 * The header is drawn at once from the row the caller already has, while the body starts as a
 * placeholder and is replaced when the full record has been fetched by id. Every change of body
 * goes through _setIsi, which also has the dialog lay itself out again, since the height follows
 * the content. The edit button works only once the record is there; it leaves the record in a
 * holder shared with buka and closes the dialog, and buka returns it to the caller.
 */
#include "screens/pembatalan/rincian_batal.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "models/kontrak_daftar.h"
#include "models/pembatalan_daftar.h"
#include "services/kavera_api.h"
#include "shell/halaman.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

constexpr int kLebarMaks = 760;

// Header, body and footer all take their left edge from here, which keeps them aligned.
int tepiSamping(bool sempit)
{
    return sempit ? 18 : 26;
}

// The information panel: the lines of label and value on the subtle fill, rounded, 16 across
// and 6 high inside, a hairline between two lines.
class PanelInfo : public QWidget {
public:
    // Rows are separated, not closed, by hairlines: five rows get four. The panel doesn't follow
    // later changes of `sempit`; the owner builds a new one.
    PanelInfo(const QList<std::pair<QString, QString>> &baris, bool sempit, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("rincian.info"));
        setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(16, 6, 16, 6);
        v->setSpacing(0);
        for (qsizetype i = 0; i < baris.size(); ++i) {
            auto *b = new QWidget(this);
            b->setObjectName(QStringLiteral("rincian.info.baris"));
            b->setAttribute(Qt::WA_TranslucentBackground);
            auto *h = new QHBoxLayout(b);
            h->setContentsMargins(0, 9, 0, 9);
            h->setSpacing(12);
            auto *label = new TeksTema(baris.at(i).first, GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 2), b);
            // One fixed label width makes the values of all rows start in the same column.
            label->setFixedWidth(sempit ? 110 : 160);
            h->addWidget(label, 0, Qt::AlignTop);
            auto *nilai = new TeksTema(baris.at(i).second, GayaTeksTema::dengan(13.5, 600, &Tok::teks, 0), b);
            nilai->setObjectName(QStringLiteral("rincian.info.nilai"));
            h->addWidget(nilai, 1, Qt::AlignTop);
            v->addWidget(b);
            if (i + 1 < baris.size())
                v->addWidget(new GarisTipis(this));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// Serves as the kind's name in front of the reference number and, in lower case, inside the label
// of its date.
QString tandaJenis(const PembatalanPenjualan &p)
{
    return kontrakBatal(p) ? QStringLiteral("Kontrak") : QStringLiteral("Booking");
}

QString atauStrip(const QString &teks)
{
    return teks.isEmpty() ? QStringLiteral("–") : teks;
}

} // namespace

// ---- texts

QString RincianBatal::teksSubjudul(const PembatalanPenjualan &baris)
{
    // The trim removes the space left over when the block or the cluster is missing.
    const QString unit = QString(baris.s("sprop_blok") + u' ' + judulKapital(baris.s("sprop_cluster"))).trimmed();
    return QStringList{baris.s("uc_no"), baris.s("cus_nm"), unit}.join(QStringLiteral("  ·  "));
}

// Six rows are always there, with "–" for a missing cancellation date, category or reason. The
// reference date, payment way and marketing rows appear only when they have something to show, so
// the panel has six to nine rows.
QList<std::pair<QString, QString>> RincianBatal::barisInfo(const PembatalanPenjualan &p)
{
    QList<std::pair<QString, QString>> h;
    const std::optional<QDateTime> tgl = p.t("uc_tgl");
    h.append(
        {QStringLiteral("Tanggal batal"), tgl && tgl->isValid() ? tanggalPanjang(tgl->date()) : QStringLiteral("–")});
    h.append({QStringLiteral("Yang dibatalkan"), QString(tandaJenis(p) + u' ' + p.s("no_reff")).trimmed()});
    // The label names the kind: "Tanggal kontrak" or "Tanggal booking".
    if (const std::optional<QDateTime> reff = p.tanggalReferensi(); reff && reff->isValid())
        h.append({QStringLiteral("Tanggal ") + tandaJenis(p).toLower(), dmy(reff->date())});
    h.append({QStringLiteral("Kategori"), atauStrip(p.s("uc_ket"))});
    h.append({QStringLiteral("Keterangan"), atauStrip(p.s("keterangan"))});
    h.append({QStringLiteral("Unit"),
              gabungIsi({p.s("sprop_blok"), judulKapital(p.s("sprop_cluster")), p.tipe()}, QStringLiteral(" · "))});
    // The bank only accompanies a payment way; without one it gets no row of its own.
    if (!p.caraBayar().isEmpty())
        h.append({QStringLiteral("Cara bayar"), gabungIsi({p.caraBayar(), p.bank()}, QStringLiteral(" · "))});
    if (!p.marketing().isEmpty())
        h.append({QStringLiteral("Marketing"), judulKapital(p.marketing())});
    h.append({QStringLiteral("Dicatat oleh"), gabungIsi({p.s("usr_nm"), p.status()}, QStringLiteral(" · "))});
    return h;
}

// Builds the money lines from top to bottom: what came in, what is kept, what goes back. Total,
// deduction and refund always show, even at 0; the others need an amount above 0. That makes three
// lines at least and nine at most.
QList<RincianBatal::BarisDana> RincianBatal::barisDana(const PembatalanPenjualan &p)
{
    QList<BarisDana> h;
    const auto baris = [&h](const QString &label, qint64 jumlah, bool tegas = false,
                            std::optional<WarnaTema> warna = std::nullopt) {
        BarisDana d;
        d.label = label;
        d.jumlah = jumlah;
        d.tegas = tegas;
        d.warna = std::move(warna);
        h.append(d);
    };
    if (p.nilaiPenjualan() > 0)
        baris(QStringLiteral("Nilai penjualan"), p.nilaiPenjualan());
    if (p.bookingFeeDiterima() > 0)
        baris(QStringLiteral("Booking fee diterima"), p.bookingFeeDiterima());
    if (p.angsuranDiterima() > 0)
        baris(QStringLiteral("Angsuran / uang muka diterima"), p.angsuranDiterima());
    if (p.diterimaTitipan() > 0)
        baris(QStringLiteral("Titipan diterima"), p.diterimaTitipan());
    // The total comes from diterimaBatal and is not added up from the lines above, so hiding a
    // line of 0 can't change it.
    baris(QStringLiteral("Total dana diterima"), diterimaBatal(p));
    QString potongan = QStringLiteral("Potongan (hangus)");
    // The share is added to the label when there is one: a text of "10%" gives "Potongan (hangus)
    // · 10%".
    if (const std::optional<QString> persen = teksPersenPotongan(p))
        potongan += QStringLiteral(" · ") + *persen;
    const qint64 hangus = potonganBatal(p);
    // The warning colour starts at 1; a deduction of 0 keeps the normal colour.
    baris(potongan, hangus, false, hangus >= 1 ? std::optional<WarnaTema>(&Tok::peringatan) : std::nullopt);
    baris(QStringLiteral("Dikembalikan ke konsumen"), dikembalikanBatal(p), true);
    // The last two lines come as a pair: the remainder is listed only once part of the refund has
    // been paid out.
    if (p.telahDikembalikan() > 0) {
        baris(QStringLiteral("Sudah dikembalikan"), p.telahDikembalikan(), false, WarnaTema(&Tok::sukses));
        baris(QStringLiteral("Sisa pengembalian"), p.saldoKembali());
    }
    return h;
}

// ---- the dialog

RincianBatal::RincianBatal(std::shared_ptr<KaveraApi> api, PembatalanPenjualan baris, QPointer<DialogMotion> dialog,
                           std::shared_ptr<std::optional<PembatalanPenjualan>> hasil, QWidget *parent)
    : Kartu(parent,
            [] {
                GayaKartu g;
                g.radius = 24;
                return g;
            }())
    , _api(std::move(api))
    , _baris(std::move(baris))
    , _dialog(std::move(dialog))
    , _hasil(std::move(hasil))
{
    setObjectName(QStringLiteral("rincianBatal"));
    // In the dialog's layer from the start, so that it reads the window's size.
    if (!parent && _dialog)
        setParent(_dialog);
    _sempit = Layar::sempit(this);
    auto *v = new QVBoxLayout(this);
    // The card's margins move into the layout and are cleared on the widget, or they would count
    // twice. _lebar and heightForWidth read them back from the layout.
    v->setContentsMargins(contentsMargins());
    setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    _kepala = new QWidget(this);
    _kepala->setAttribute(Qt::WA_TranslucentBackground);
    auto *hk = new QHBoxLayout(_kepala);
    hk->setSpacing(10);
    auto *kiri = new QVBoxLayout;
    kiri->setSpacing(3);
    _judul = new TeksTema(QStringLiteral("Rincian Pembatalan"),
                          GayaTeksTema::dengan(_sempit ? 18 : 21, 700, &Tok::teks, 2), _kepala);
    _judul->setObjectName(QStringLiteral("rincian.judul"));
    kiri->addWidget(_judul);
    // Taken from the caller's row, so it is readable during the fetch and stays even if that
    // fails.
    _subjudul = new TeksTema(teksSubjudul(_baris), GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 2), _kepala);
    _subjudul->setObjectName(QStringLiteral("rincian.subjudul"));
    kiri->addWidget(_subjudul);
    hk->addLayout(kiri, 1);
    // The button callbacks hold the dialog's content weakly and do nothing once it is gone.
    QPointer<RincianBatal> hidup(this);
    _tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->_dialog)
                hidup->_dialog->tutup();
        },
        false, _kepala);
    _tutup->setObjectName(QStringLiteral("rincian.tutup"));
    hk->addWidget(_tutup, 0, Qt::AlignTop);
    v->addWidget(_kepala);
    v->addWidget(new GarisTipis(this));

    _gulir = new QScrollArea(this);
    _gulir->setObjectName(QStringLiteral("rincian.gulir"));
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->viewport()->setAutoFillBackground(false);
    _bungkusIsi = new QWidget;
    _bungkusIsi->setAttribute(Qt::WA_TranslucentBackground);
    _lapisIsi = new QVBoxLayout(_bungkusIsi);
    _lapisIsi->setSpacing(0);
    _gulir->setWidget(_bungkusIsi);
    // It has to come after setWidget, which turns the background fill of its widget on.
    _bungkusIsi->setAutoFillBackground(false);
    v->addWidget(_gulir, 1);

    v->addWidget(new GarisTipis(this));
    _kaki = new QWidget(this);
    _kaki->setAttribute(Qt::WA_TranslucentBackground);
    auto *hf = new QHBoxLayout(_kaki);
    hf->setSpacing(10);
    hf->addStretch(1);
    _tutupKaki = new Tombol(
        QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->_dialog)
                hidup->_dialog->tutup();
        },
        _kaki, GayaTombol::garis());
    _tutupKaki->setObjectName(QStringLiteral("rincian.tutupKaki"));
    hf->addWidget(_tutupKaki);
    _ubah = new Tombol(
        QStringLiteral("Ubah"),
        [hidup] {
            if (hidup)
                hidup->ubah();
        },
        _kaki, GayaTombol::bawaan(), QStringLiteral("edit"));
    _ubah->setObjectName(QStringLiteral("rincian.ubah"));
    // Off until _muat has stored the record, since ubah has nothing to hand over before that.
    _ubah->setEnabled(false);
    hf->addWidget(_ubah);
    v->addWidget(_kaki);
    // Sets margins on the layouts of header, body and footer, so all three must exist by now.
    _tepi();

    auto *memuat = new MemuatIsi(QStringLiteral("Memuat rincian pembatalan"), 240);
    memuat->setObjectName(QStringLiteral("rincian.memuat"));
    // The placeholder goes in before the fetch starts. In the other order a fetch that ended at
    // once would have its result replaced by the placeholder.
    _setIsi(memuat);
    _muat();
}

QString RincianBatal::judul() const
{
    return _judul->teks();
}

QString RincianBatal::subjudul() const
{
    return _subjudul->teks();
}

QString RincianBatal::teksGalat() const
{
    // The pointer is set only when the fetch fails. That text then stays in place, because
    // resizeEvent rebuilds the body only when there is a record.
    return _teksGalat ? _teksGalat->teks() : QString();
}

// The dialog's result is just `true`; the record itself travels through `_hasil` and must be there
// before the closing lets buka continue. Without a loaded record the call does nothing.
void RincianBatal::ubah()
{
    if (!_rekaman || !_dialog)
        return;
    if (_hasil)
        *_hasil = _rekaman;
    _dialog->tutup(QVariant(true));
}

// Fetches the record and shows it or the error. The coroutine can outlast the widget, so it keeps
// its own reference to the service and touches no member after the await until `hidup` has been
// checked.
QCoro::Task<void> RincianBatal::_muat()
{
    QPointer<RincianBatal> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<PembatalanPenjualan> r;
    std::optional<QString> gagal;
    // The handlers only note the message; both outcomes are shown further down, after the check on
    // the widget. The two specific types come before std::exception so that their own `message` is
    // used.
    try {
        QCoro::Task<PembatalanPenjualan> t = api->fetchPembatalanById(_baris.id());
        r = co_await std::move(t);
    } catch (const ApiException &e) {
        gagal = e.message;
    } catch (const DataTidakValid &e) {
        gagal = e.message;
    } catch (const std::exception &e) {
        gagal = QString::fromUtf8(e.what());
    }
    if (!hidup)
        co_return;
    if (gagal) {
        _keadaan = Keadaan::gagal;
        _galat = gagal;
        // The error takes the place of the placeholder inside the scroll area; header and footer
        // stay, so the dialog can still be closed.
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_TranslucentBackground);
        auto *vw = new QVBoxLayout(w);
        vw->setContentsMargins(0, 30, 0, 30);
        _teksGalat = new TeksTema(QStringLiteral("Rincian tidak dapat dimuat: ") + *gagal,
                                  GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0), w);
        _teksGalat->setObjectName(QStringLiteral("rincian.gagal"));
        vw->addWidget(_teksGalat);
        _setIsi(w);
    } else {
        _keadaan = Keadaan::siap;
        // Stored before the body is built and the button enabled: ubah and resizeEvent both take a
        // filled `_rekaman` as the sign that loading succeeded.
        _rekaman = std::move(r);
        _setIsi(_bangunSiap(*_rekaman));
        _ubah->setEnabled(true);
    }
    // Sent after success and failure alike, when body, state and button are final.
    emit selesaiMuat();
}

// Returns a widget without a parent; _setIsi puts it into the layout, which gives it one. It is
// built from the record alone, so it can be made again at any time for another width.
QWidget *RincianBatal::_bangunSiap(const PembatalanPenjualan &p)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("rincian.isi"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(new PanelInfo(barisInfo(p), _sempit, w));
    v->addSpacing(18);
    auto *judulDana = new TeksTema(QStringLiteral("Rincian Dana"), GayaTeksTema::dengan(15, 600, &Tok::teks), w);
    judulDana->setObjectName(QStringLiteral("rincian.judulDana"));
    v->addWidget(judulDana);
    v->addSpacing(8);
    const QList<BarisDana> dana = barisDana(p);
    for (qsizetype i = 0; i < dana.size(); ++i) {
        const BarisDana &d = dana.at(i);
        auto *s = new SummaryRow(d.label, d.jumlah, d.tegas, d.warna, w);
        s->setObjectName(QStringLiteral("rincian.dana"));
        // The gap lies between lines only, so the first keeps the 8 px below its heading.
        if (i > 0)
            v->addSpacing(6);
        v->addWidget(s);
    }
    return w;
}

// Swaps the body and takes charge of the new widget. The old one is hidden at once, since a hidden
// widget takes no room in the layout, and is deleted when the event loop gets to it.
void RincianBatal::_setIsi(QWidget *isi)
{
    if (_isi) {
        _isi->hide();
        _isi->deleteLater();
    }
    _isi = isi;
    if (_isi) {
        _lapisIsi->addWidget(_isi);
        _isi->show();
    }
    // The wanted height depends on the body, so the old size hint is dropped first and the dialog
    // is then told to arrange itself by the new one.
    updateGeometry();
    if (_dialog)
        _dialog->tataUlang();
}

void RincianBatal::_tepi()
{
    const int kiri = tepiSamping(_sempit);
    // The right margin is smaller than the left (14 against 26, or 10 against 18), so the close
    // button sits nearer the corner.
    _kepala->layout()->setContentsMargins(kiri, _sempit ? 16 : 22, _sempit ? 10 : 14, 14);
    _lapisIsi->setContentsMargins(kiri, 16, kiri, 20);
    _kaki->layout()->setContentsMargins(kiri, 14, kiri, 18);
}

// Takes the window's width less a margin on both sides, within 260 and the maximum. With a margin
// of 24 a window of 800 gives 752; with 10 one of 390 gives 370. The narrow state is asked anew
// because `_sempit` is not updated until a resize arrives.
int RincianBatal::_lebar() const
{
    const QWidget *j = _dialog ? static_cast<const QWidget *>(_dialog.data()) : window();
    const int tepi = Layar::sempit(this) ? 10 : 24;
    // The card itself is at most kLebarMaks wide; its shadow lies around it.
    const QMargins m = layout()->contentsMargins();
    const int maks = kLebarMaks + m.left() + m.right();
    const int ruang = j && j != this ? j->width() - 2 * tepi : maks;
    return std::max(260, std::min(maks, ruang));
}

int RincianBatal::_tinggiMaks() const
{
    const QWidget *j = _dialog ? static_cast<const QWidget *>(_dialog.data()) : window();
    // Without a dialog or another window around it, 940 is assumed, which gives the upper limit:
    // 940 - 80 = 860. A window of 600 gives 520.
    const int tinggi = j && j != this ? j->height() : 940;
    return std::clamp(tinggi - 80, 380, 860);
}

QSize RincianBatal::sizeHint() const
{
    const int w = _lebar();
    return {w, heightForWidth(w)};
}

// Adds up the parts by hand instead of asking the scroll area, whose own hint does not grow with
// all of its content. The body is measured directly at the width it will get: with 760 inside the
// card and side margins of 26 that is 708.
int RincianBatal::heightForWidth(int w) const
{
    const QMargins m = layout()->contentsMargins();
    const int dalam = std::max(1, w - m.left() - m.right());
    int h = m.top() + m.bottom();
    h += _kepala->layout()->totalHeightForWidth(dalam);
    h += 2; // the two hairlines
    const QMargins mi = _lapisIsi->contentsMargins();
    h += mi.top() + mi.bottom();
    if (_isi) {
        const int lebarIsi = std::max(1, dalam - mi.left() - mi.right());
        h += std::max(_isi->minimumHeight(),
                      _isi->hasHeightForWidth() ? _isi->heightForWidth(lebarIsi) : _isi->sizeHint().height());
    }
    h += _kaki->layout()->totalSizeHint().height();
    // The limit is meant for the card, so the margins around it are added on top. Content that
    // needs more scrolls between the fixed header and footer.
    return std::min(h, _tinggiMaks() + m.top() + m.bottom());
}

void RincianBatal::resizeEvent(QResizeEvent *e)
{
    Kartu::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    // Work is done only when the window crosses between narrow and wide; other resizes are left to
    // the layouts. The body is built anew because its label width is fixed at construction, while
    // a placeholder or error text stays as it is.
    if (sempit != _sempit) {
        _sempit = sempit;
        GayaTeksTema g = _judul->gaya();
        g.ukuran = _sempit ? 18 : 21;
        _judul->setGaya(g);
        _tepi();
        if (_rekaman)
            _setIsi(_bangunSiap(*_rekaman));
    }
}

// Opens the dialog and waits for it to close. The result is the freshly fetched record if the user
// chose to edit, and nothing if the dialog was just closed.
QCoro::Task<std::optional<PembatalanPenjualan>> RincianBatal::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api,
                                                                   PembatalanPenjualan baris)
{
    // Held jointly by the dialog's content and this coroutine, so the record can still be read
    // when the dialog is gone.
    auto hasil = std::make_shared<std::optional<PembatalanPenjualan>>();
    std::function<QWidget *(DialogMotion &)> bangun = [konteks, api, baris, hasil](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *r = new RincianBatal(api, baris, dp, hasil, &d);
        // The dialog goes with the page that opened it (a page closed at the end of a session).
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, r, [dp] {
                if (dp)
                    dp->tutup();
            });
        return r;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // Both are required: the answer `true` from ubah and a record in the holder. The first star
    // below opens the shared pointer, the second the optional.
    if (jawab && jawab->toBool() && *hasil)
        co_return **hasil;
    co_return std::nullopt;
}

} // namespace lotwise
