/*
 * Builds the report window for Pimpro and Area Manager, the weekly summary window and the test
 * views of the alarm windows. Both windows fill the column they inherit with the same head and
 * main button, made by the helpers here. Long lists grow in batches: `tampil` in each Data counts
 * the entries already built, and a button below the list adds the next ones. The report draws its
 * lines at once and redraws them when the project names arrive, while the summary has all its data
 * from the start. layarUji picks a window by the kind of test and fills it mostly with sample
 * data.
 */
#include "screens/alarm/layar_laporan.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "screens/alarm/layar_alarm_screen.h"
#include "services/alarm_tim.h"
#include "services/contoh_alarm.h"
#include "services/peran.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "widgets/kontrol.h"
#include "widgets/permukaan.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

// A text of an alarm window in one of the theme's colours.
TeksTema *teks(const QString &isi, qreal ukuran, int bobot, const QColor &warna, QWidget *parent,
               Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter, int barisMaks = 0)
{
    GayaTeksTema g = GayaTeksTema::dengan(ukuran, bobot, warna, barisMaks, align);
    g.kataUtuh = true;
    return new TeksTema(isi, g, parent);
}

// The round avatar of a report line: the name's first letter on the accent's tint.
class AvatarTema : public QWidget {
public:
    // Copies the colours it paints with, so it doesn't depend on the theme object afterwards.
    AvatarTema(const QString &huruf, const TemaAlarm &tema, QWidget *parent)
        : QWidget(parent)
        , _huruf(huruf)
        , _latar(alfa(tema.aksen, 0.22))
        , _teks(tema.teks)
    {
        setFixedSize(40, 40);
        setObjectName(QStringLiteral("avatar"));
    }
    const QString &huruf() const { return _huruf; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_latar);
        p.drawEllipse(QRectF(rect()));
        p.setPen(_teks);
        p.setFont(Tema::aktif().fontPx(16, 700));
        p.drawText(rect(), Qt::AlignCenter, _huruf);
    }

private:
    QString _huruf;
    QColor _latar;
    QColor _teks;
};

// The first character of a name in capitals (a character outside the basic plane kept whole),
// "?" for an empty name.
QString hurufAwal(const QString &nama)
{
    if (nama.isEmpty())
        return QStringLiteral("?");
    // A character outside the basic plane takes two UTF-16 units, and cutting after the first
    // would leave half a character. The size test covers a name that consists of a lone high
    // surrogate.
    const qsizetype n = nama.at(0).isHighSurrogate() && nama.size() > 1 ? 2 : 1;
    return nama.left(n).toUpper();
}

// The column's first rows of every window: the icon and the pill.
void kepala(JendelaAlarm *w, const TemaAlarm &tema, bool uji, const QString &oleh)
{
    // Called first by both constructors, since the column shows its rows in the order they are
    // added.
    QVBoxLayout *k = w->kolom();
    auto *ikon = new IkonAlarm(tema, w);
    k->addWidget(ikon, 0, Qt::AlignHCenter);
    k->addSpacing(8);
    // A test puts its mark in front of the theme's own label: without a sender, "UJI COBA · " and
    // then the label.
    const QString pita = uji ? pitaUji(oleh) + QStringLiteral(" · ") + tema.pita : tema.pita;
    QWidget *p = pitaAlarm(tema, pita, w);
    p->setObjectName(QStringLiteral("pita"));
    k->addWidget(p, 0, Qt::AlignHCenter);
    k->addSpacing(14);
}

Tombol *tombolUtama(const TemaAlarm &tema, const QString &label, const QString &ikon, std::function<void()> aksi,
                    QWidget *parent)
{
    GayaTombol g;
    g.latar = tema.aksen;
    g.teks = tema.diAtasAksen;
    g.tinggi = 48;
    g.ukuranTeks = 15;
    auto *b = new Tombol(label, std::move(aksi), parent, g, ikon);
    b->setObjectName(QStringLiteral("tombolUtama"));
    // Lets the button take the focus by Tab as well as by click; both windows also name it as
    // their first focus.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The text button under a long list that shows its next entries.
Tombol *tombolBerikutnya(const TemaAlarm &tema, qsizetype sisa, int per, std::function<void()> aksi, QWidget *parent)
{
    GayaTombol g = GayaTombol::teksSaja();
    g.latar = tema.aksen;
    // The label names the number that will really appear: with 7 left and steps of 5 it says 5,
    // with 3 left it says 3.
    auto *b = new Tombol(QStringLiteral("Tampilkan ") + QString::number(qMin<qsizetype>(sisa, per)) +
                             QStringLiteral(" staff berikutnya"),
                         std::move(aksi), parent, g, QStringLiteral("expand_more"));
    b->setObjectName(QStringLiteral("berikutnya"));
    return b;
}

// Takes `w` out of its layout and deletes it once control is back in the event loop (it may be
// the button whose click is running).
void buang(QWidget *w)
{
    // The callers pass a QPointer, which is null before the first such button exists and again
    // after the old one has been deleted.
    if (!w)
        return;
    if (QWidget *induk = w->parentWidget(); induk && induk->layout())
        induk->layout()->removeWidget(w);
    // Deletion waits for the event loop, so the widget is hidden now; otherwise it would linger
    // beside the new entries.
    w->hide();
    w->deleteLater();
}

// ---------------------------------------------------------------------------------------------
// The weekly summary

// The short day names by ISO weekday.
QString namaHariPendek(int hari)
{
    static const QStringList nama{QStringLiteral("Sen"), QStringLiteral("Sel"), QStringLiteral("Rab"),
                                  QStringLiteral("Kam"), QStringLiteral("Jum"), QStringLiteral("Sab"),
                                  QStringLiteral("Min")};
    // 1 is Monday and 7 is Sunday, as QDate::dayOfWeek counts them. Any other number gives an
    // empty text instead of reading past the list.
    return hari >= 1 && hari <= 7 ? nama[hari - 1] : QString();
}

// `warna` colours the icon and, thinned out, the circle behind it; `status` appears only in the
// tooltip.
struct TandaHari {
    QString ikon;
    QColor warna;
    QString status;
};

// How one day of a member shows: first match wins.
TandaHari tandaHari(bool hariAlarm, const CatatanHari &c)
{
    // On a day without an alarm the rest of the record doesn't matter for the mark, though
    // deretHari still adds its follow-ups to the tooltip.
    if (!hariAlarm)
        return {QStringLiteral("weekend"), QColor(0xFF94A3B8u), QStringLiteral("tanpa alarm")};
    // Tested before the reason, so a day that has both a finished target and a reason counts as
    // reached.
    if (c.beres)
        return {QStringLiteral("check"), QColor(0xFF059669u), QStringLiteral("tercapai")};
    if (!c.tidakAda.isEmpty())
        return {QStringLiteral("do_not_disturb_on"), QColor(0xFF64748Bu), QStringLiteral("tidak ada pekerjaan")};
    // Opened but not finished: with 2 of 5 tasks done the status reads "2/5 tugas".
    if (c.buka)
        return {QStringLiteral("close"), QColor(0xFFD97706u),
                QString::number(c.selesai) + u'/' + QString::number(c.total) + QStringLiteral(" tugas")};
    // What is left is an alarm day that is neither finished nor excused and on which the app
    // wasn't opened.
    return {QStringLiteral("remove"), QColor(0xFFDC2626u), QStringLiteral("belum membuka aplikasi")};
}

// One round mark per day of the week, wrapped: large (centred, circles of 30 with the short day
// name above) or small (from the start, circles of 22).
QWidget *deretHari(const RingkasanMinggu &minggu, const RingkasanStaff &orang, bool besar, const TemaAlarm &tema,
                   QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(besar ? QStringLiteral("deretBesar") : QStringLiteral("deretKecil"));
    auto *tata = new TataBungkus(w, besar ? 14 : 6, besar ? 10 : 6);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setTengah(besar);
    const int ukuran = besar ? 30 : 22;
    // Goes through the days of the week's own list rather than the member's records, so each card
    // has the same days in the same order.
    for (const auto &[tanggal, alarm] : minggu.tanggal) {
        const CatatanHari c = orang.pada(tanggal);
        const TandaHari t = tandaHari(alarm, c);
        GayaUbinIkon g;
        g.ukuran = ukuran;
        // 17.4 in the large circle and 12.76 in the small one.
        g.ukuranIkon = ukuran * 0.58;
        g.latar = alfa(t.warna, 0.14);
        g.warna = t.warna;
        // A date that can't be read still gets its mark: the tooltip then shows the raw text and
        // the day name stays empty.
        const QDate d = QDate::fromString(tanggal, QStringLiteral("yyyy-MM-dd"));
        QString tip = (d.isValid() ? tanggalPanjang(d) : tanggal) + QStringLiteral(" · ") + t.status;
        // Follow-ups are added only when there are some, giving the date, then for example " · 2/5
        // tugas · 1 tindak lanjut".
        if (c.tindakLanjut >= 1)
            tip += QStringLiteral(" · ") + QString::number(c.tindakLanjut) + QStringLiteral(" tindak lanjut");
        if (besar) {
            auto *sel = new QWidget(w);
            auto *v = new QVBoxLayout(sel);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(4);
            TeksTema *hari = teks(d.isValid() ? namaHariPendek(d.dayOfWeek()) : QString(), 11, 600, tema.teksSekunder,
                                  sel, Qt::AlignCenter, 1);
            hari->setObjectName(QStringLiteral("namaHari"));
            // The same 38 pixels for each name, so the circles stand at equal distances whatever
            // the width of the text.
            hari->setFixedWidth(ukuran + 8);
            v->addWidget(hari, 0, Qt::AlignHCenter);
            auto *tanda = new UbinIkon(t.ikon, sel, g);
            tanda->setObjectName(QStringLiteral("tandaHari"));
            tanda->setFixedSize(ukuran, ukuran);
            setTooltipPolos(tanda, tip);
            v->addWidget(tanda, 0, Qt::AlignHCenter);
            tata->addWidget(sel);
        } else {
            // The small row has no room for day names, so the date is found only in the tooltip.
            auto *tanda = new UbinIkon(t.ikon, w, g);
            tanda->setObjectName(QStringLiteral("tandaHari"));
            tanda->setFixedSize(ukuran, ukuran);
            setTooltipPolos(tanda, tip);
            tata->addWidget(tanda);
        }
    }
    return w;
}

// "Alasan: a (2×) · b (1×) · c (1×) · …", nothing when there are no reasons.
QString teksAlasan(const QList<std::pair<QString, qint64>> &alasan)
{
    if (alasan.isEmpty())
        return {};
    QStringList bagian;
    // Takes the first three in the order given and doesn't sort, so the order of the list decides
    // which reasons are seen.
    for (qsizetype i = 0; i < alasan.size() && i < 3; ++i)
        bagian << alasan[i].first + QStringLiteral(" (") + QString::number(alasan[i].second) + QStringLiteral("×)");
    QString t = QStringLiteral("Alasan: ") + bagian.join(QStringLiteral(" · "));
    // The ellipsis shows that there are more: four reasons give three entries and "…", exactly
    // three give no ellipsis.
    if (alasan.size() > 3)
        t += QStringLiteral(" · …");
    return t;
}

void tambahAlasan(QVBoxLayout *v, const RingkasanStaff &orang, const TemaAlarm &tema, QWidget *parent,
                  Qt::Alignment align)
{
    // Without reasons no label is added at all, since even an empty one would take up the layout's
    // spacing.
    const QString a = teksAlasan(orang.alasan());
    if (a.isEmpty())
        return;
    TeksTema *t = teks(a, 12, 400, tema.teksSekunder, parent, align);
    t->setObjectName(QStringLiteral("alasan"));
    v->addWidget(t);
}

// The user's own week: three figures, the large day row, the no-work and no-progress counts and
// the reasons.
QWidget *kartuSaya(const RingkasanMinggu &minggu, const RingkasanStaff &saya, const TemaAlarm &tema, QWidget *parent)
{
    auto *panel = new KotakAlarm(tema, parent);
    panel->setObjectName(QStringLiteral("kartuSaya"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(18, 18, 18, 18);
    v->setSpacing(12);

    auto *angka = new QHBoxLayout;
    angka->setSpacing(8);
    // Each pair is a figure and its caption. Four reached days out of five working days read
    // "4/5". The line break in the captions keeps the three columns narrow enough to stand side by
    // side.
    const QList<std::pair<QString, QString>> isi{
        {QString::number(saya.tercapai(minggu)) + u'/' + QString::number(minggu.hariKerja()),
         QStringLiteral("hari target\ntercapai")},
        {QString::number(saya.tindakLanjut()), QStringLiteral("item\nditindaklanjuti")},
        {QString::number(saya.tunda(minggu)) + QStringLiteral("×"), QStringLiteral("alarm\nditunda")},
    };
    for (const auto &[nilai, keterangan] : isi) {
        auto *kolom = new QVBoxLayout;
        kolom->setSpacing(4);
        TeksTema *n = teks(nilai, 26, 800, tema.aksen, panel, Qt::AlignCenter, 1);
        n->setObjectName(QStringLiteral("angka"));
        kolom->addWidget(n);
        TeksTema *k = teks(keterangan, 12, 500, tema.teksSekunder, panel, Qt::AlignHCenter | Qt::AlignTop);
        k->setObjectName(QStringLiteral("keteranganAngka"));
        kolom->addWidget(k);
        // Equal stretch gives the three figures the same share of the width.
        angka->addLayout(kolom, 1);
    }
    v->addLayout(angka);
    v->addWidget(deretHari(minggu, saya, true, tema, panel));

    // A count of zero leaves the line out, here and for the next figure, so a week without such
    // days shows no empty remarks.
    if (const int n = saya.tidakAda(minggu); n > 0) {
        TeksTema *t = teks(QString::number(n) + QStringLiteral(" hari tidak ada pekerjaan"), 13, 500, tema.teks, panel);
        t->setObjectName(QStringLiteral("tidakAda"));
        v->addWidget(t);
    }
    if (const qint64 n = saya.okeGagal(minggu); n > 0) {
        TeksTema *t =
            teks(QString::number(n) + QStringLiteral("× \"Oke, saya kerjakan\" tanpa progres (dihitung tunda)"), 13,
                 500, tema.teks, panel);
        t->setObjectName(QStringLiteral("okeGagal"));
        v->addWidget(t);
    }
    tambahAlasan(v, saya, tema, panel, Qt::AlignHCenter | Qt::AlignVCenter);
    return panel;
}

// One team member's week: name, a line of figures, the small day row and the reasons.
QWidget *kartuTim(const RingkasanMinggu &minggu, const RingkasanStaff &orang, const TemaAlarm &tema, QWidget *parent)
{
    auto *panel = new KotakAlarm(tema, parent);
    panel->setObjectName(QStringLiteral("kartuTim"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(16, 14, 16, 14);
    v->setSpacing(6);
    const Qt::Alignment kiri = Qt::AlignLeft | Qt::AlignVCenter;

    TeksTema *nama = teks(judulKapital(orang.nama), 15, 700, tema.teks, panel, kiri);
    nama->setObjectName(QStringLiteral("nama"));
    v->addWidget(nama);

    const qint64 tunda = orang.tunda(minggu);
    const qint64 okeGagal = orang.okeGagal(minggu);
    // The division and the last two figures are handed over as empty strings when they don't
    // apply; the reached days and the follow-ups are always given, even at zero.
    const QString baris = gabungIsi({
        orang.divisi ? divisi_alarm::label(*orang.divisi) : QString(),
        QString::number(orang.tercapai(minggu)) + u'/' + QString::number(minggu.hariKerja()) +
            QStringLiteral(" hari tercapai"),
        QString::number(orang.tindakLanjut()) + QStringLiteral(" tindak lanjut"),
        tunda > 0 ? QStringLiteral("tunda ") + QString::number(tunda) + QStringLiteral("×") : QString(),
        okeGagal > 0 ? QStringLiteral("oke tanpa progres ") + QString::number(okeGagal) + QStringLiteral("×")
                     : QString(),
    });
    TeksTema *ket = teks(baris, 12, 400, tema.teksSekunder, panel, kiri);
    ket->setObjectName(QStringLiteral("keterangan"));
    v->addWidget(ket);
    v->addSpacing(2);
    v->addWidget(deretHari(minggu, orang, false, tema, panel));
    tambahAlasan(v, orang, tema, panel, kiri);
    return panel;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The report window

struct LayarLaporan::Data {
    // Kept for _muatNama, which needs it to ask for the projects.
    UserSession session;
    LevelAlarm level;
    QList<LaporanStaff> baris;
    KonfigAlarm konfigurasi;
    // Without a value until loading has ended. A failed load leaves an empty map, so the lines
    // simply go on without project names.
    std::optional<QHash<QString, QString>> namaProyek;
    // The layout of a container of its own that holds nothing but the lines and the button below
    // them, which is why _isiBaris may empty it completely.
    QVBoxLayout *daftar = nullptr;
    int tampil = 0; // lines shown
    // The old button is deleted later by the event loop; the QPointer then turns null by itself.
    QPointer<Tombol> berikutnya;
    SuaraAlarm suara;
};

// `level` decides the theme and the wording, while `uji` only changes the pill. The arguments are
// moved into _d early, so the rest of the body reads them from there.
LayarLaporan::LayarLaporan(UserSession session, LevelAlarm level, QList<LaporanStaff> baris, KonfigAlarm konfigurasi,
                           bool uji, QString oleh, QWidget *parent)
    : JendelaAlarm(level == LevelAlarm::am ? TemaAlarm::laporanAm() : TemaAlarm::laporanPimpro(), parent)
    , _d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("layarLaporan"));
    _d->session = std::move(session);
    _d->level = level;
    _d->baris = std::move(baris);
    _d->konfigurasi = std::move(konfigurasi);
    const TemaAlarm &t = tema();
    QVBoxLayout *k = kolom();

    kepala(this, t, uji, oleh);
    const bool am = level == LevelAlarm::am;
    // Counts all lines of the report, not just the first batch on screen.
    const QString n = QString::number(_d->baris.size());
    TeksTema *judul = teks(n + (am ? QStringLiteral(" staff belum mengisi") : QStringLiteral(" staff menunda alarm")),
                           26, 800, t.teks, this);
    judul->setObjectName(QStringLiteral("judul"));
    k->addWidget(judul);
    k->addSpacing(6);
    TeksTema *isi = teks(am ? QStringLiteral("Sampai pukul ") + _d->konfigurasi.batasAm +
                                  QStringLiteral(" tugas hari ini mereka belum selesai.")
                            : QStringLiteral("Sudah menunda ") + QString::number(_d->konfigurasi.maksTunda) +
                                  QStringLiteral("× dan tugas hari ini belum selesai. Mohon ditindaklanjuti."),
                         15, 400, t.teksSekunder, this);
    isi->setObjectName(QStringLiteral("keterangan"));
    k->addWidget(isi);
    k->addSpacing(18);

    auto *daftar = new QWidget(this);
    daftar->setObjectName(QStringLiteral("daftarLaporan"));
    _d->daftar = new QVBoxLayout(daftar);
    _d->daftar->setContentsMargins(0, 0, 0, 0);
    _d->daftar->setSpacing(10);
    k->addWidget(daftar);
    k->addSpacing(22);

    // The button's action holds a guarded pointer, so a click that arrives after the window is
    // gone does nothing.
    QPointer<LayarLaporan> hidup(this);
    Tombol *utama = tombolUtama(
        t, QStringLiteral("Saya tindak lanjuti"), QStringLiteral("assignment_turned_in"),
        [hidup] {
            if (hidup)
                hidup->tutup();
        },
        this);
    k->addWidget(utama);
    setFokusAwal(utama);
    k->addSpacing(12);
    TeksTema *catatan = teks(QStringLiteral("Alarm berbunyi lagi bila ada staff baru yang perlu ditindaklanjuti."), 12,
                             400, t.teksSekunder, this);
    catatan->setObjectName(QStringLiteral("catatan"));
    k->addWidget(catatan);

    // Sets the target for the first drawing: one batch, or the whole list when it is shorter.
    // _isiBaris takes over this number.
    _d->tampil = int(qMin<qsizetype>(_d->baris.size(), kBarisPerTampil));
    _isiBaris();

    // Quieter outside the working hours (a test sent in the evening).
    StatusAlarmTim hariIni;
    // A bare status is made only to ask it about the working hours; for that it is given the
    // configuration and nothing else.
    hariIni.konfigurasi = _d->konfigurasi;
    _d->suara.mulai(!hariIni.jamKerja(jam::sekarang()));

    // Stands last because _muatNama ends in _isiBaris, which needs the list and the count to be
    // ready. Dropping the task object doesn't stop the coroutine.
    QCoro::Task<void> muat = _muatNama(); // not awaited: the lines are redrawn when it ends
}

LayarLaporan::~LayarLaporan()
{
    _d->suara.hentikan();
}

const std::optional<QHash<QString, QString>> &LayarLaporan::namaProyek() const
{
    return _d->namaProyek;
}

QCoro::Task<void> LayarLaporan::_muatNama()
{
    // The guard and the copy of the session belong to the coroutine, not to the window, so both
    // remain usable if the window is deleted during the wait.
    QPointer<LayarLaporan> hidup(this);
    const UserSession session = _d->session;
    QHash<QString, QString> nama;
    try {
        QCoro::Task<QList<Proyek>> t = InfoAkun::akses(session);
        const QList<Proyek> proyek = co_await std::move(t);
        // Keyed by project id, the value that `proyek` of a report line is looked up with.
        for (const Proyek &p : proyek)
            nama.insert(p.id, judulKapital(p.nama));
    } catch (...) {
        // Lines without project names.
        nama.clear();
    }
    // From here on the members may be used only if the window still exists.
    if (!hidup)
        co_return;
    hidup->_d->namaProyek = std::move(nama);
    // Draws the visible lines a second time, now with their project names.
    hidup->_isiBaris();
}

int LayarLaporan::barisTampil() const
{
    return _d->tampil;
}

// Rebuilds as many lines as are on screen now, so a list the user has already extended doesn't
// fall back to its first batch when the names arrive.
void LayarLaporan::_isiBaris()
{
    QVBoxLayout *daftar = _d->daftar;
    // takeAt hands over the layout item but not its widget, so the two are deleted separately. The
    // button for the next entries leaves the layout here as well; it still exists when
    // _tambahBaris passes it to buang, where a second deleteLater has no further effect.
    while (QLayoutItem *it = daftar->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    const int sampai = _d->tampil;
    // Tells _tambahBaris that nothing is built, so it starts again from the first line.
    _d->tampil = 0;
    _tambahBaris(sampai);
}

// `sampai` is the total to reach, not the number to add. With steps of 20 and 45 lines the calls
// ask for 20, 40 and 60; the last is cut to 45 and leaves no button. Lines already built are not
// touched.
void LayarLaporan::_tambahBaris(qsizetype sampai)
{
    // The old button has to go first, otherwise it would end up between the old lines and the new
    // ones.
    buang(_d->berikutnya);
    QVBoxLayout *daftar = _d->daftar;
    const TemaAlarm &t = tema();
    QWidget *induk = daftar->parentWidget();
    const qsizetype akhir = qMin(sampai, _d->baris.size());
    for (qsizetype i = _d->tampil; i < akhir; ++i) {
        const LaporanStaff &b = _d->baris[i];
        auto *panel = new KotakAlarm(t, induk);
        panel->setObjectName(QStringLiteral("barisLaporan"));
        auto *h = new QHBoxLayout(panel);
        h->setContentsMargins(14, 12, 14, 12);
        h->setSpacing(12);
        h->addWidget(new AvatarTema(hurufAwal(b.nama), t, panel), 0, Qt::AlignVCenter);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        const Qt::Alignment kiri = Qt::AlignLeft | Qt::AlignVCenter;
        TeksTema *nama = teks(judulKapital(b.nama), 15, 700, t.teks, panel, kiri);
        nama->setObjectName(QStringLiteral("nama"));
        v->addWidget(nama);
        // Empty while the names are still loading and for a project that isn't among them.
        const QString proyek = _d->namaProyek ? _d->namaProyek->value(b.proyek) : QString();
        TeksTema *keadaan =
            teks(gabungIsi({b.divisi ? divisi_alarm::label(*b.divisi) : QString(), proyek, b.keadaan()}), 12, 400,
                 t.teksSekunder, panel, kiri);
        keadaan->setObjectName(QStringLiteral("keadaan"));
        v->addWidget(keadaan);
        // The stretch gives the text all the room between the avatar and the optional pill, which
        // so ends up at the right edge.
        h->addLayout(v, 1);
        if (b.baru) {
            QWidget *baru = pitaAlarm(t, QStringLiteral("BARU"), panel);
            baru->setObjectName(QStringLiteral("baru"));
            h->addWidget(baru, 0, Qt::AlignVCenter);
        }
        daftar->addWidget(panel);
    }
    _d->tampil = int(akhir);
    // Only a list with entries left gets a button, which is why the last batch ends without one.
    if (akhir < _d->baris.size()) {
        QPointer<LayarLaporan> hidup(this);
        _d->berikutnya = tombolBerikutnya(
            t, _d->baris.size() - akhir, kBarisPerTampil,
            [hidup] {
                // Reads the count at the moment of the click and asks for one batch more.
                if (hidup)
                    hidup->_tambahBaris(hidup->_d->tampil + kBarisPerTampil);
            },
            induk);
        daftar->addWidget(_d->berikutnya, 0, Qt::AlignHCenter);
    }
}

// ---------------------------------------------------------------------------------------------
// The weekly summary window

struct LayarRingkasan::Data {
    // Kept for as long as the window lives, because the cards of later batches are worked out from
    // it too.
    RingkasanMinggu ringkasan;
    // Held as a list of its own, so the batches keep one fixed order and index.
    QList<RingkasanStaff> tim;
    // Stays null when the week has no team members; _tambahTim must not be called then.
    QVBoxLayout *daftarTim = nullptr;
    int tampil = 0; // team cards shown
    QPointer<Tombol> berikutnya;
};

LayarRingkasan::LayarRingkasan(UserSession session, RingkasanMinggu ringkasan, bool uji, QString oleh, QWidget *parent)
    : JendelaAlarm(TemaAlarm::ringkasan(), parent)
    , _d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("layarRingkasan"));
    const TemaAlarm &t = tema();
    QVBoxLayout *k = kolom();
    kepala(this, t, uji, oleh);

    TeksTema *judul = teks(QStringLiteral("Minggu ini, ") + namaDepan(session), 26, 800, t.teks, this);
    judul->setObjectName(QStringLiteral("judul"));
    k->addWidget(judul);
    k->addSpacing(4);
    TeksTema *rentang =
        teks(tanggalSedang(ringkasan.dari.date()) + QStringLiteral(" – ") + tanggalPanjang(ringkasan.sampai.date()), 14,
             500, t.teksSekunder, this);
    rentang->setObjectName(QStringLiteral("rentang"));
    k->addWidget(rentang);
    k->addSpacing(18);

    // Both are taken out of the parameter now, because it is moved into _d further down.
    const std::optional<RingkasanStaff> saya = ringkasan.saya();
    const QList<RingkasanStaff> tim = ringkasan.tim();
    _d->tim = tim;
    // The user's own card and the team list are independent: either can be absent, and the text
    // for an empty week appears only when both are.
    if (saya) {
        k->addWidget(kartuSaya(ringkasan, *saya, t, this));
        k->addSpacing(18);
    }
    if (!tim.isEmpty()) {
        GayaTeksTema g = GayaTeksTema::dengan(12, 700, t.teksSekunder, 1, Qt::AlignLeft | Qt::AlignVCenter);
        g.jarak = 1.2;
        // Gives the size of the whole team, even when only the first batch of cards is built.
        auto *kepalaTim =
            new TeksTema(QStringLiteral("TIM · ") + QString::number(tim.size()) + QStringLiteral(" STAFF"), g, this);
        kepalaTim->setObjectName(QStringLiteral("kepalaTim"));
        k->addWidget(kepalaTim);
        k->addSpacing(8);
        auto *daftar = new QWidget(this);
        daftar->setObjectName(QStringLiteral("daftarTim"));
        _d->daftarTim = new QVBoxLayout(daftar);
        _d->daftarTim->setContentsMargins(0, 0, 0, 0);
        _d->daftarTim->setSpacing(8);
        k->addWidget(daftar);
        k->addSpacing(18);
    }
    if (!saya && tim.isEmpty()) {
        TeksTema *kosong = teks(QStringLiteral("Belum ada catatan alarm minggu ini."), 15, 500, t.teksSekunder, this);
        kosong->setObjectName(QStringLiteral("kosong"));
        k->addWidget(kosong);
        k->addSpacing(18);
    }

    // 6 is Saturday; only then does the button wish a good weekend.
    const bool sabtu = jam::sekarang().date().dayOfWeek() == 6;
    QPointer<LayarRingkasan> hidup(this);
    Tombol *utama = tombolUtama(
        t, sabtu ? QStringLiteral("Tutup — selamat berakhir pekan") : QStringLiteral("Tutup"), QStringLiteral("check"),
        [hidup] {
            if (hidup)
                hidup->tutup();
        },
        this);
    k->addWidget(utama);
    setFokusAwal(utama);

    // Must come after the last use of the parameter and before _tambahTim, which reads the summary
    // from _d.
    _d->ringkasan = std::move(ringkasan);
    if (_d->daftarTim)
        _tambahTim(kTimPerTampil);
}

// Defined here because deleting _d needs the complete Data, which is known only in this source
// file.
LayarRingkasan::~LayarRingkasan() = default;

int LayarRingkasan::timTampil() const
{
    return _d->tampil;
}

// Like the report's _tambahBaris, `sampai` is the total to reach. Cards are only ever added, since
// nothing in the summary changes after it has opened.
void LayarRingkasan::_tambahTim(qsizetype sampai)
{
    buang(_d->berikutnya);
    const TemaAlarm &t = tema();
    // The cards are created directly in the list's container, so they belong to it before the
    // layout places them.
    QWidget *induk = _d->daftarTim->parentWidget();
    const qsizetype akhir = qMin(sampai, _d->tim.size());
    for (qsizetype i = _d->tampil; i < akhir; ++i)
        _d->daftarTim->addWidget(kartuTim(_d->ringkasan, _d->tim[i], t, induk));
    _d->tampil = int(akhir);
    if (akhir < _d->tim.size()) {
        QPointer<LayarRingkasan> hidup(this);
        _d->berikutnya = tombolBerikutnya(
            t, _d->tim.size() - akhir, kTimPerTampil,
            [hidup] {
                if (hidup)
                    hidup->_tambahTim(hidup->_d->tampil + kTimPerTampil);
            },
            induk);
        _d->daftarTim->addWidget(_d->berikutnya, 0, Qt::AlignHCenter);
    }
}

// ---------------------------------------------------------------------------------------------
// The test views

QCoro::Task<JendelaAlarm *> layarUji(UserSession session, KonfigAlarm konfigurasi, JenisUji jenis, QString oleh)
{
    // The windows are made without a parent, so whoever awaits the task receives the pointer and
    // has to take care of it.
    switch (jenis) {
    case JenisUji::staff:
    case JenisUji::tundaHabis: {
        StatusAlarmTim s;
        s.konfigurasi = konfigurasi;
        s.level[std::size_t(LevelAlarm::staff)] = QStringList{QStringLiteral("uji")};
        // Setting the count to the configured maximum stands for used-up snoozes; the plain staff
        // test starts at 0. This one value is what separates the two kinds.
        s.hariIni["tunda"] = jenis == JenisUji::tundaHabis ? konfigurasi.maksTunda : 0;
        co_return new LayarAlarm(session, std::move(s), true, oleh);
    }
    // This view shows just the first sample line, the Area Manager view below shows them all.
    case JenisUji::pimpro:
        co_return new LayarLaporan(session, LevelAlarm::pimpro, contohLaporan(konfigurasi).mid(0, 1), konfigurasi, true,
                                   oleh);
    case JenisUji::am:
        co_return new LayarLaporan(session, LevelAlarm::am, contohLaporan(konfigurasi), konfigurasi, true, oleh);
    // Leaves the switch because this kind asks for the real summary first, which means waiting.
    case JenisUji::ringkasan:
        break;
    }
    QCoro::Task<std::optional<RingkasanMinggu>> t = AlarmTim::ringkasan(session);
    std::optional<RingkasanMinggu> r = co_await std::move(t);
    // Without a real summary the window is filled with a sample week, so the test still has
    // something to show.
    if (!r)
        r = contohRingkasan(session, jam::sekarang());
    co_return new LayarRingkasan(session, std::move(*r), true, oleh);
}

} // namespace lotwise
