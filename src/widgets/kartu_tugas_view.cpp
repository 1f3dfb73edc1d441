/*
 * Shows a role's tasks for today as a card and keeps its rows, ticks, count and progress bar in
 * step. New data enters through atur(); _bangun() filters the tasks and makes or updates the rows,
 * then _perbaruiHitungan() hands each row its tick, counts again and queues a progress report. A
 * tap on a tick runs the other way: the row only calls its callback, and the card's _tandai()
 * changes _dicentang and refreshes. _dicentang belongs to the day in _hari; _baca() sets both
 * together, so a change of day is found by comparing _hari with the current date.
 */
#include "widgets/kartu_tugas_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <utility>

#include "ikon.h"
#include "services/kartu_tugas.h"
#include "services/pengaturan_peran.h"
#include "theme.h"
#include "utils/jam.h"
#include "utils/platform.h"
#include "widgets/baris_centang.h"
#include "widgets/bilah_progres.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/tata_bungkus.h"

namespace lotwise {

namespace {

// Shared by the badge's cross-fade, the tick box and the summary line, so a tick changes all three
// at one pace.
constexpr int kDurasiPudarMs = 300;
// The longest a running card waits before it notices that the day has changed.
constexpr int kCekHariMs = 60 * 1000;

// The compact list's measures.
constexpr qreal kPadLampiran = 10;
// The sum of the two text lines drawn in paintEvent(), 19 for the title and 17 for the line below
// it; change all three together.
constexpr qreal kTinggiBarisLampiran = 36;
constexpr qreal kJarakBarisLampiran = 6;
constexpr qreal kTinggiLebih = 18;
constexpr qreal kKananSempit = 120;

// The manual tick of a task row: the flat row's box, filled in the success colour.
const GayaCentang &gayaKotakSukses()
{
    // Built once and shared by every row. The fill is a pointer to a theme token, not a colour
    // value, so this static is not tied to the theme in force at first use.
    static const GayaCentang g = [] {
        GayaCentang s = GayaCentang::baris();
        s.isi = &Tok::sukses;
        s.durasiMs = kDurasiPudarMs;
        return s;
    }();
    return g;
}

const GayaBarisCentang &gayaCentangTugas()
{
    static const GayaBarisCentang g = [] {
        GayaBarisCentang s = GayaBarisCentang::bawaan();
        // Keeps an address, so the box style must outlive this one; a function-local static does,
        // a temporary would not.
        s.kotak = &gayaKotakSukses();
        s.kiriKotak = 0;
        s.tinggi = 34;
        s.tepi = QMargins(28, 0, 10, 0);
        s.judul = GayaTeksTema::dengan(13, 500, &Tok::teksSekunder);
        return s;
    }();
    return g;
}

// Hiding takes the widget out of the layout's space at once, while deleteLater() leaves the object
// alive until control is back in the event loop. A row or button can therefore be dropped from
// inside its own click handler. Null is accepted, but the caller's pointer is not cleared:
// overwrite it or set it to null.
void buang(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// LampiranDaftar

LampiranDaftar::LampiranDaftar(QList<BarisLampiran> baris, QString kataLebih, QWidget *parent)
    : QWidget(parent)
    , _baris(std::move(baris))
    , _kataLebih(std::move(kataLebih))
{
    setObjectName(QStringLiteral("lampiranDaftar"));
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Makes a layout ask heightForWidth() for the height; the fixed vertical policy then keeps it
    // from stretching the panel.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int LampiranDaftar::_jumlahTampil() const
{
    return int(std::min<qsizetype>(_baris.size(), kBarisTampil));
}

QString LampiranDaftar::teksLebih() const
{
    // Negative or zero while all rows fit. Six rows give 6 - 4 = 2, so the text starts with "+2 ".
    const qsizetype lebih = _baris.size() - kBarisTampil;
    if (lebih <= 0)
        return {};
    return u'+' + QString::number(lebih) + u' ' + _kataLebih;
}

// The width plays no part, because every row has a fixed height and its texts are limited in
// lines. Two rows give 20 + 72 + 6 = 98. Six rows show four and the overflow line: 20 + 144 + 18 +
// 24 = 206. An empty list gives 0, so it takes no room. paintEvent() walks the same measures, and
// a change here must be made there too.
int LampiranDaftar::heightForWidth(int) const
{
    const int n = _jumlahTampil();
    if (n == 0 && teksLebih().isEmpty())
        return 0;
    qreal h = 2 * kPadLampiran + n * kTinggiBarisLampiran + std::max(0, n - 1) * kJarakBarisLampiran;
    if (!teksLebih().isEmpty())
        h += kJarakBarisLampiran + kTinggiLebih;
    return int(std::ceil(h));
}

QSize LampiranDaftar::sizeHint() const
{
    return {280, heightForWidth(280)};
}

QSize LampiranDaftar::minimumSizeHint() const
{
    return {120, heightForWidth(120)};
}

void LampiranDaftar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    update();
}

void LampiranDaftar::paintEvent(QPaintEvent *)
{
    if (height() <= 0)
        return;
    const Tok &t = tok();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.isian);
    p.drawRoundedRect(QRectF(rect()), 12, 12);

    const Tema &tema = Tema::aktif();
    const QFont fJudul = tema.fontPx(13, 700);
    const QFont fSub = tema.fontPx(12, 400);
    const QFont fKanan = tema.fontPx(12.5, 600);
    const bool sempit = Layar::sempit(this);
    const qreal lebar = width() - 2 * kPadLampiran;
    qreal y = kPadLampiran;
    for (int i = 0; i < _jumlahTampil(); ++i) {
        const BarisLampiran &b = _baris.at(i);
        qreal lebarKanan = 0;
        if (!b.kanan.isEmpty()) {
            const qreal alami = lebarTeksAngkaTetap(fKanan, b.kanan) + 1;
            // The right-hand text gets its natural width up to a cap, and the title gets what is
            // left. With 360 inside the padding and a text 200 wide, the cap is 180 in a wide
            // window and 120 in a narrow one; the left side keeps 360 - 180 - 10 = 170 or 360 -
            // 120 - 10 = 230.
            lebarKanan = sempit ? std::min(alami, kKananSempit) : std::min(alami, lebar * 0.5);
        }
        // The gap of 10 is taken only when there is a right-hand text, and the width never goes
        // below zero on a very small panel.
        const qreal lebarKiri = std::max<qreal>(0, lebar - (lebarKanan > 0 ? lebarKanan + 10 : 0));
        const QRectF kiri(kPadLampiran, y, lebarKiri, kTinggiBarisLampiran);
        lukisTeksBungkus(p, QRectF(kiri.left(), kiri.top(), kiri.width(), 19), b.judul, fJudul, t.teks, 1);
        lukisTeksBungkus(p, QRectF(kiri.left(), kiri.top() + 19, kiri.width(), 17), b.sub, fSub,
                         b.waspada ? t.peringatan : t.teksRedup, 1);
        if (lebarKanan > 0) {
            const QRectF kanan(kPadLampiran + lebar - lebarKanan, y, lebarKanan, kTinggiBarisLampiran);
            if (sempit) {
                const qreal tinggi = tinggiTeksBungkus(b.kanan, fKanan, kanan.width(), 2);
                // Centres one or two lines in the row. A text taller than the row starts at the
                // row's top instead of climbing into the row above.
                const QRectF r(kanan.left(), kanan.top() + std::max<qreal>(0, (kanan.height() - tinggi) / 2),
                               kanan.width(), tinggi);
                lukisTeksBungkus(p, r, b.kanan, fKanan, t.teks, 2, Qt::AlignRight);
            } else {
                p.setPen(t.teks);
                lukisTeksMuat(p, kanan, Qt::AlignRight | Qt::AlignVCenter, b.kanan, fKanan, true);
            }
        }
        // The gap is added after the last row too, so y already stands where the overflow line
        // begins: 10 + 4 * 42 = 178 after four rows. That line ends at 196, and the bottom padding
        // makes the 206 of heightForWidth().
        y += kTinggiBarisLampiran + kJarakBarisLampiran;
    }
    if (const QString lebih = teksLebih(); !lebih.isEmpty())
        lukisTeksBungkus(p, QRectF(kPadLampiran, y, lebar, kTinggiLebih), lebih, tema.fontPx(12, 600), t.aksenTeks, 1);
}

// ---------------------------------------------------------------------------------------------
// LencanaTugas

LencanaTugas::LencanaTugas(QWidget *parent)
    : QWidget(parent)
    , _gerak(this, kDurasiPudarMs, 1)
{
    setFixedSize(36, 36);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LencanaTugas::atur(const QString &ikon, bool mendesak, bool selesai, bool animasi)
{
    Keadaan baru;
    baru.ikon = selesai ? QStringLiteral("check_rounded") : ikon;
    baru.warna = selesai ? WarnaTema(&Tok::sukses) : mendesak ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::aksen);
    // Compares the resolved colours, so a call that changes nothing visible leaves a running fade
    // alone. Without this, each refresh of the card would start the fade again.
    if (baru.ikon == _baru.ikon && baru.warna.warna() == _baru.warna.warna())
        return;
    // The former target becomes the picture that fades out. If a fade is interrupted, the new one
    // starts from that target at full strength, not from the half-way mix.
    _lama = _baru;
    _baru = baru;
    if (animasi && isVisible()) {
        _gerak.setel(0);
        _gerak.ke(1);
    } else {
        // Goes straight to the end state; a badge that is not on screen, as during construction,
        // has no fade to show.
        _gerak.setel(1);
    }
    update();
}

QString LencanaTugas::ikon() const
{
    return _baru.ikon;
}

QColor LencanaTugas::warna() const
{
    return _baru.warna.warna();
}

void LencanaTugas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal v = _gerak.nilai();
    const QRectF r(rect());
    auto lukis = [&](const Keadaan &k, qreal opasitas) {
        // Before the first atur() both states have no icon, and after it the old one still has
        // none, so nothing is drawn for it.
        if (opasitas <= 0 || k.ikon.isEmpty())
            return;
        p.setOpacity(opasitas);
        QColor latar = k.warna.warna();
        latar.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(latar);
        p.drawRoundedRect(r, 10, 10);
        lukisIkonMaterial(p, r, k.ikon, k.warna.warna(), 20);
    };
    // The two opacities add up to 1: at v = 0.25 the old picture is drawn at 0.75 and the new one
    // at 0.25. At rest v is 1 and the old one is skipped.
    lukis(_lama, 1 - v);
    lukis(_baru, v);
}

// ---------------------------------------------------------------------------------------------
// BarisTugas

BarisTugas::BarisTugas(const Tugas &tugas, bool dicentang, std::function<void(bool)> ubah, QWidget *parent)
    : QWidget(parent)
    , _ubah(std::move(ubah))
{
    setObjectName(QStringLiteral("barisTugas"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 10, 0, 10);
    h->setSpacing(14);
    _lencana = new LencanaTugas(this);
    h->addWidget(_lencana, 0, Qt::AlignTop);

    _tataTeks = new QVBoxLayout;
    _tataTeks->setContentsMargins(0, 0, 0, 0);
    _tataTeks->setSpacing(3);
    _judul = new TeksTema({}, GayaTeksTema::dengan(14.5, 600, &Tok::teks, 2), this);
    _judul->setObjectName(QStringLiteral("barisTugas.judul"));
    _tataTeks->addWidget(_judul);
    _keterangan = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 0), this);
    _keterangan->setObjectName(QStringLiteral("barisTugas.keterangan"));
    _tataTeks->addWidget(_keterangan);
    h->addLayout(_tataTeks, 1);
    atur(tugas, dicentang);
}

QString BarisTugas::judul() const
{
    return _judul->teks();
}

// Fills an existing row with new data, and also serves the constructor. The title, detail and
// badge are kept and changed; the attachment and the line of controls are thrown away and made
// anew. Pointers from lampiran(), tombolAksi() or kotakCentang() must not be kept across this
// call.
void BarisTugas::atur(const Tugas &tugas, bool dicentang)
{
    _idTugas = tugas.id;
    _ikon = tugas.ikon;
    _mendesak = tugas.mendesak;
    _otomatis = tugas.otomatis;
    _bisaManual = tugas.bisaManual;
    _dicentang = dicentang;
    _judul->setTeks(tugas.judul);
    _keterangan->setTeks(tugas.keterangan);
    _keterangan->setVisible(!tugas.keterangan.isEmpty());

    buang(_lampiran);
    // The factory is called on every update and has to return a new widget each time, since the
    // previous one is already due for deletion. It may return null, which means no attachment.
    _lampiran = tugas.lampiran ? tugas.lampiran() : nullptr;
    if (_lampiran) {
        _lampiran->setParent(this);
        // Index 2 follows the title at 0 and the detail at 1, which both stay in the layout even
        // when hidden. The line of controls is added at the end and so comes below. setParent()
        // hides a widget, hence the show() after it.
        _tataTeks->insertWidget(2, _lampiran);
        _lampiran->show();
    }

    // The line of controls is made again: its label, action and tick follow the task.
    buang(_kontrol);
    _kontrol = nullptr;
    _aksi = nullptr;
    _centang = nullptr;
    // An automatic task counts as done by itself, so it gets no box even when bisaManual is set.
    const bool adaCentang = tugas.bisaManual && !tugas.otomatis;
    if (tugas.labelAksi || adaCentang) {
        _kontrol = new QWidget(this);
        _kontrol->setAttribute(Qt::WA_TranslucentBackground);
        // A narrow window puts the tick under the button.
        auto *baris = new TataBungkus(_kontrol, 10, 6);
        baris->setContentsMargins(0, 6, 0, 0);
        if (tugas.labelAksi) {
            GayaTombol g = GayaTombol::tonal();
            g.tinggi = 34;
            g.ukuranTeks = 13;
            g.padding = 14;
            _aksi = new Tombol(*tugas.labelAksi, tugas.aksi, _kontrol, g);
            _aksi->setObjectName(QStringLiteral("barisTugas.aksi"));
            _aksi->setEnabled(static_cast<bool>(tugas.aksi));
            baris->addWidget(_aksi);
        }
        if (adaCentang) {
            QPointer<BarisTugas> hidup(this);
            _centang = new BarisCentang(
                tugas.labelCentang,
                [hidup](bool mau) {
                    // Only asks for the change. The row's own state stays as it was until the card
                    // calls setDicentang().
                    if (hidup && hidup->_ubah)
                        hidup->_ubah(mau);
                },
                _kontrol, gayaCentangTugas());
            _centang->setObjectName(QStringLiteral("barisTugas.centang"));
            baris->addWidget(_centang);
        }
        _tataTeks->addWidget(_kontrol);
        _kontrol->show();
    }
    _tampilSelesai(false);
}

void BarisTugas::setDicentang(bool dicentang)
{
    // The card calls this on every row at each recount; only a row whose tick really changed goes
    // on to animate.
    if (_dicentang == dicentang)
        return;
    _dicentang = dicentang;
    _tampilSelesai(true);
}

void BarisTugas::_tampilSelesai(bool animasi)
{
    const bool sudah = selesai();
    _lencana->atur(_ikon, _mendesak, sudah, animasi);
    // Starts from the current style and changes two fields, so the size, weight and line limit set
    // in the constructor stay.
    GayaTeksTema g = _judul->gaya();
    g.coret = sudah;
    g.warna = sudah ? WarnaTema(&Tok::teksSekunder) : WarnaTema(&Tok::teks);
    _judul->setGaya(g);
    if (_centang)
        _centang->setDicentang(_bisaManual && _dicentang);
}

// ---------------------------------------------------------------------------------------------
// KartuTugasView

KartuTugasView::KartuTugasView(Isi isi, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kartuTugas"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *luar = new QVBoxLayout(this);
    luar->setContentsMargins(0, 0, 0, 0);
    auto *kartu = new Kartu(this, GayaKartu{22, std::nullopt, Bayangan::kartu()});
    luar->addWidget(kartu);
    auto *tata = new QVBoxLayout(kartu);
    tata->setContentsMargins(22, 18, 18, 14);
    tata->setSpacing(10);

    // Header: the title over the count, then "Mulai" and the reload button.
    auto *kepala = new QHBoxLayout;
    kepala->setContentsMargins(0, 0, 0, 0);
    kepala->setSpacing(8);
    auto *teksKepala = new QVBoxLayout;
    teksKepala->setContentsMargins(0, 0, 0, 0);
    teksKepala->setSpacing(4);
    GayaTeksTema gJudul = GayaTeksTema::dengan(11, 700, &Tok::teksRedup);
    gJudul.jarak = 1.1;
    _judul = new TeksTema({}, gJudul, kartu);
    _judul->setObjectName(QStringLiteral("kartuTugas.judul"));
    teksKepala->addWidget(_judul);
    _ringkas = new TeksTema({}, GayaTeksTema::dengan(17, 700, &Tok::teks, 2), kartu);
    _ringkas->setObjectName(QStringLiteral("kartuTugas.ringkas"));
    _efekRingkas = new EfekGerak(_ringkas);
    // The label takes ownership of the effect; _efekRingkas is only a borrowed pointer for the
    // fade's callback.
    _ringkas->setGraphicsEffect(_efekRingkas);
    teksKepala->addWidget(_ringkas);
    kepala->addLayout(teksKepala, 1);
    _pudarRingkas.setDuration(kDurasiPudarMs);
    _pudarRingkas.setStartValue(0.0);
    _pudarRingkas.setEndValue(1.0);
    _pudarRingkas.setEasingCurve(motion::kurva());
    connect(&_pudarRingkas, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { _efekRingkas->setOpasitas(v.toReal()); });

    QPointer<KartuTugasView> hidup(this);
    GayaTombol gMulai = GayaTombol::tonal();
    gMulai.tinggi = 36;
    gMulai.ukuranTeks = 13;
    _mulai = new Tombol(
        QStringLiteral("Mulai"),
        [hidup] {
            // Tests the state at the moment of the tap, not when the button was made, because
            // atur() replaces _isi while the button stays.
            if (hidup && hidup->_isi.mulai && !hidup->_isi.memuat)
                hidup->_isi.mulai();
        },
        kartu, gMulai, QStringLiteral("play_arrow_rounded"));
    _mulai->setObjectName(QStringLiteral("kartuTugas.mulai"));
    kepala->addWidget(_mulai, 0, Qt::AlignVCenter);

    _muatUlang = new IkonBulat(QStringLiteral("refresh"), QStringLiteral("Muat ulang"), [hidup] {
        if (hidup && !hidup->_isi.memuat && hidup->_isi.muatUlang)
            hidup->_isi.muatUlang();
    });
    _muatUlang->setObjectName(QStringLiteral("kartuTugas.muatUlang"));
    // The spinner stands in the button's place while the data load.
    auto *tempat = new QWidget(kartu);
    // A fixed square holds both the button and the spinner, so the header does not shift when one
    // replaces the other.
    tempat->setFixedSize(40, 40);
    auto *tataTempat = new QHBoxLayout(tempat);
    tataTempat->setContentsMargins(0, 0, 0, 0);
    tataTempat->addWidget(_muatUlang);
    _putar = new IndikatorPutar(18, 2.2, tempat);
    _putar->setToolTip(QStringLiteral("Muat ulang"));
    _putar->setEnabled(false);
    tataTempat->addWidget(_putar, 0, Qt::AlignCenter);
    kepala->addWidget(tempat, 0, Qt::AlignVCenter);
    tata->addLayout(kepala);

    GayaBilahProgres gBilah;
    gBilah.durasiMs = motion::kDurasiAngkaMs;
    _bilah = new BilahProgres(kartu, gBilah);
    _bilah->setObjectName(QStringLiteral("kartuTugas.bilah"));
    tata->addWidget(_bilah);

    // A layout of its own keeps the panel's place between the bar and the failure line, whenever
    // the panel arrives.
    _tataPanel = new QVBoxLayout;
    _tataPanel->setContentsMargins(0, 4, 0, 0);
    tata->addLayout(_tataPanel);

    _galat = new TeksTema({}, GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 0), kartu);
    _galat->setObjectName(QStringLiteral("kartuTugas.galat"));
    tata->addWidget(_galat);

    _tataBaris = new QVBoxLayout;
    _tataBaris->setContentsMargins(0, 0, 0, 0);
    _tataBaris->setSpacing(0);
    tata->addLayout(_tataBaris);

    // _baca() needs the session and kind from _isi, and _bangun() needs the ticks, so the order
    // here matters.
    _isi = std::move(isi);
    _baca();
    _cekHari.setInterval(kCekHariMs);
    connect(&_cekHari, &QTimer::timeout, this, &KartuTugasView::cekHari);
    _cekHari.start();
    // A change in the stored ticks leaves the list of tasks as it is, so reading and counting
    // again is enough. The returned notifier must be kept in a member: destroying it ends the
    // subscription.
    _pantauRevisi = KartuTugas::revisi.addNotifier([hidup] {
        if (!hidup)
            return;
        hidup->_baca();
        hidup->_perbaruiHitungan(true);
    });
    // Role settings decide which tasks are shown and what the title says, so a change needs the
    // full _bangun(). Notifiers run only on later changes, which is why the constructor still
    // calls it once itself.
    _pantauPeran = PengaturanPeranStore::aktif.addNotifier([hidup] {
        if (hidup)
            hidup->_bangun();
    });
    _bangun();
}

// laporProgres() was given this card's pointer, which must not be used once the card is gone.
KartuTugasView::~KartuTugasView()
{
    KartuTugas::lupakan(this);
}

void KartuTugasView::atur(Isi isi)
{
    // Has to be worked out before _isi is overwritten below.
    const bool lain = isi.session.company != _isi.session.company || isi.session.username != _isi.session.username ||
                      isi.jenis != _isi.jenis;
    // The pointer to the home page's progress is being taken back. A report already queued does no
    // harm, because _lapor() reads _isi when it runs and finds null.
    if (!isi.progresBeranda && _isi.progresBeranda)
        KartuTugas::lupakan(this);
    // Another panel replaces the one shown; none keeps it.
    if (isi.panelAlarm && isi.panelAlarm != _panel) {
        buang(_panel);
        _panel = nullptr;
    }
    _isi = std::move(isi);
    // Ticks are read again only for another user, kind or day. Plain new data keeps the list in
    // memory, including a tick that the store failed to keep.
    if (lain || _hari != jam::hariIni())
        _baca();
    _bangun();
}

void KartuTugasView::_baca()
{
    _hari = jam::hariIni();
    _dicentang = KartuTugas::dicentang(_isi.session, _isi.jenis, _hari);
}

void KartuTugasView::cekHari()
{
    if (_hari == jam::hariIni())
        return;
    _baca();
    _perbaruiHitungan(true);
}

void KartuTugasView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Catches a change of day at once when the card comes back on screen, without waiting for the
    // timer.
    cekHari();
}

std::pair<int, int> KartuTugasView::hitungan() const
{
    return _hitungan;
}

QString KartuTugasView::judul() const
{
    return _judul->teks();
}

QString KartuTugasView::teksRingkas() const
{
    return _ringkas->teks();
}

QString KartuTugasView::teksGalat() const
{
    // isHidden() tells whether the label itself was hidden, so the text is also returned while the
    // card as a whole is not on screen.
    return _galat->isHidden() ? QString() : _galat->teks();
}

// Null for an unknown id and also for a task that the role settings filtered out, since only shown
// tasks have rows.
BarisTugas *KartuTugasView::baris(const QString &id) const
{
    for (BarisTugas *b : _baris) {
        if (b->id() == id)
            return b;
    }
    return nullptr;
}

void KartuTugasView::_bangun()
{
    const AturPeran atur = PengaturanPeranStore::aktif.value().untuk(_isi.peran);
    // Filters from the full list in _isi each time, so a task left out now can return when the
    // settings change.
    _tampil = KartuTugas::saring(_isi.tugas, atur);
    _judul->setTeks(KartuTugas::judulKartu(atur, _isi.judulBawaan));

    _mulai->setVisible(static_cast<bool>(_isi.mulai));
    _mulai->setEnabled(!_isi.memuat);
    _muatUlang->setVisible(!_isi.memuat);
    _muatUlang->setEnabled(!_isi.memuat);
    _putar->setVisible(_isi.memuat);

    // Adopts a panel only once; the same one given again stays where it is. _panel is a QPointer
    // and turns null if the panel is deleted elsewhere, while the raw pointer in _isi would
    // dangle, and _bangun() can run again on a role change without new data.
    if (_isi.panelAlarm && _panel != _isi.panelAlarm) {
        _panel = _isi.panelAlarm;
        _panel->setParent(this);
        _tataPanel->addWidget(_panel);
        _panel->show();
    }
    // The card holds the panel now; a later atur() gives it again or another one.
    _isi.panelAlarm = nullptr;

    _galat->setVisible(_isi.galat.has_value());
    _galat->setTeks(_isi.galat ? QStringLiteral("Gagal memuat data: ") + *_isi.galat : QString());

    // Rows of the same tasks in the same order are updated in place (their fades then run);
    // another list of tasks gets new rows.
    bool sama = _baris.size() == _tampil.size();
    // Position counts as well as content: rows [a, b] and tasks [b, a] have the same ids but are
    // not the same list. The loop stops at the first difference, and the size test before it keeps
    // both indexes in range.
    for (qsizetype i = 0; sama && i < _tampil.size(); ++i)
        sama = _baris.at(i)->id() == _tampil.at(i).id;
    if (sama) {
        for (qsizetype i = 0; i < _tampil.size(); ++i)
            _baris.at(i)->atur(_tampil.at(i), _dicentang.contains(_tampil.at(i).id));
    } else {
        for (BarisTugas *b : std::as_const(_baris))
            buang(b);
        for (QWidget *w : std::as_const(_pemisah))
            buang(w);
        _baris.clear();
        _pemisah.clear();
        QPointer<KartuTugasView> hidup(this);
        for (const Tugas &t : std::as_const(_tampil)) {
            // A line goes before each row but the first, so three rows have two lines and a single
            // row has none.
            if (!_baris.isEmpty()) {
                auto *garis = new GarisTipis(this, 50);
                _tataBaris->addWidget(garis);
                _pemisah.append(garis);
            }
            // The callback needs its own copy of the id, because _tampil, which t refers to, is
            // replaced at the next build.
            const QString id = t.id;
            auto *b = new BarisTugas(
                t, _dicentang.contains(t.id),
                [hidup, id](bool mau) {
                    if (hidup)
                        hidup->_tandai(id, mau);
                },
                this);
            _tataBaris->addWidget(b);
            _baris.append(b);
        }
    }
    // False on the first build, so the card does not open with a fade.
    _perbaruiHitungan(_pernahTampil);
    _pernahTampil = true;
}

void KartuTugasView::_perbaruiHitungan(bool animasi)
{
    // Comes before the count only for the eye; hitung() works from _tampil and _dicentang, not
    // from the rows.
    for (BarisTugas *b : std::as_const(_baris))
        b->setDicentang(_dicentang.contains(b->id()));
    _hitungan = KartuTugas::hitung(_tampil, _dicentang);
    const auto [sudah, total] = _hitungan;
    // With two of five done this reads "2 dari 5 selesai" and the bar stands at 0.4. With no
    // tasks, 0 >= 0 gives the finished text and the success colour, while the bar stays at 0.0
    // because the division is skipped.
    const QString ringkas = sudah >= total ? QStringLiteral("Semua beres \U0001F389")
                                           : QStringLiteral("%1 dari %2 selesai").arg(sudah).arg(total);
    if (ringkas != _ringkas->teks()) {
        _ringkas->setTeks(ringkas);
        if (animasi && isVisible()) {
            // start() does nothing on an animation that is already running, so stop() is what
            // makes the fade begin again from 0.
            _pudarRingkas.stop();
            _pudarRingkas.start();
        }
    }
    _bilah->setNilai(total > 0 ? double(sudah) / total : 0.0);
    _bilah->setWarna(sudah >= total ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen));
    _jadwalkanLapor();
}

void KartuTugasView::_tandai(const QString &id, bool mau)
{
    // A card still up from an earlier day: the tap only brings it to today's ticks (the task
    // it showed belonged to that day), and nothing is written.
    if (_hari != jam::hariIni()) {
        _baca();
        _perbaruiHitungan(true);
        return;
    }
    // Writes under _hari, the day the list was read for, and not under a freshly asked date, so a
    // list can't slip into the next day's entry if midnight falls between the test above and this
    // call.
    _dicentang = KartuTugas::tandai(_isi.session, _isi.jenis, id, mau, _hari);
    // The store may have failed to keep it: the tick stays on screen all the same.
    if (mau && !_dicentang.contains(id))
        _dicentang.append(id);
    else if (!mau)
        _dicentang.removeAll(id);
    _perbaruiHitungan(true);
}

void KartuTugasView::_jadwalkanLapor()
{
    // Several recounts in one pass of the event loop lead to a single report, which carries the
    // last values.
    if (_laporTertunda)
        return;
    _laporTertunda = true;
    // After the frame: a build never changes an observable while it runs.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the report, so a recount that the report itself sets off can queue the
        // next one. With the card as context object, the call is dropped if the card is destroyed
        // first.
        _laporTertunda = false;
        _lapor();
    });
}

void KartuTugasView::_lapor()
{
    if (!_isi.progresBeranda)
        return;
    KartuTugas::laporProgres(this, _hitungan, _isi.memuat, _isi.progresBeranda);
}

} // namespace lotwise
