/*
 * Builds the staff alarm window and runs it from opening to closing. The constructor picks theme
 * and quote, lets _bangun fill the column, starts the sound and prepares a close timer that the
 * first showEvent starts. The buttons, the timer and a sent reason all close the window through
 * tutup(), and the ditutup signal then silences the sound and stops the timer. Once the snoozes
 * are used up the window also carries a reason form: _perbaruiTidakAda redraws it from the flags
 * in Data, and _kirimTidakAda sends the reason and must cope with the window going away while it
 * waits.
 */
#include "screens/alarm/layar_alarm_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "ikon.h"
#include "services/alarm_tim.h"
#include "services/tugas_hari_ini.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/tata_bungkus.h"

namespace lotwise {

namespace {

// Both quote lists are built on their first call and handed out by reference. Each must keep at
// least one entry, because the constructor reads an index below the list's size without testing
// for an empty list.
const QStringList &kutipanUrgent()
{
    static const QStringList k{
        QStringLiteral("Kerjaan menumpuk bukan karena waktu kurang, tapi karena tunda bertumpuk."),
        QStringLiteral("Setiap jam ditunda = 1 jam kurang untuk recovery besok."),
        QStringLiteral("Alarm akan tetap muncul sampai tugas hari ini selesai. Mari mulai sekarang."),
        QStringLiteral("Alarm ini bukan musuh. Yang jadi musuh adalah kebiasaan menunda."),
    };
    return k;
}

const QStringList &kutipanBiasa()
{
    static const QStringList k{
        QStringLiteral("Hari produktif dimulai dari 1 langkah kecil."),
        QStringLiteral("Setengah hari sudah berjalan — yuk, mulai dari yang paling mudah."),
        QStringLiteral("Momentum lahir dari aksi, bukan dari rencana."),
        QStringLiteral("Satu input hari ini = satu beban lepas untuk besok."),
        QStringLiteral("Mulai dulu, sempurnanya belakangan."),
        QStringLiteral("Konsistensi mengalahkan intensitas. Mulai dari 1 hal kecil hari ini."),
    };
    return k;
}

// The label of a snooze length: whole hours as "<h> jam", the rest in minutes.
QString labelTunda(int menit)
{
    // 60 gives "1 jam" and 120 gives "2 jam", but 90 stays "90 menit". The test for at least 60
    // keeps 0, which also divides evenly, at "0 menit".
    if (menit >= 60 && menit % 60 == 0)
        return QString::number(menit / 60) + QStringLiteral(" jam");
    return QString::number(menit) + QStringLiteral(" menit");
}

// 1,800,000 ms, so the notice about an "Oke" without progress stays for half an hour after the
// recorded time.
constexpr qint64 kOkeGagalMs = 1800 * 1000;
const QColor kMerahMuda = QColor::fromRgba(0xFFFCA5A5); // the error text on the red backdrop

// The label is made without a parent; the layout each caller adds it to hands it to the window.
// `nama` becomes its object name.
TeksTema *teks(const QString &isi, qreal ukuran, int bobot, const QColor &warna, const QString &nama,
               Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter, int baris = 0)
{
    GayaTeksTema g = GayaTeksTema::dengan(ukuran, bobot, warna, baris, align);
    g.kataUtuh = true;
    auto *t = new TeksTema(isi, g);
    t->setObjectName(nama);
    return t;
}

// The white box of the reason field: two lines of plain text, a hint while empty.
class KotakAlasan final : public QWidget {
public:
    explicit KotakAlasan(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // The corners outside the rounded white box must let the window's gradient through.
        setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(10, 6, 10, 6);
        _edit = new QPlainTextEdit(this);
        _edit->setObjectName(QStringLiteral("layarAlarm.alasan"));
        _edit->setFrameShape(QFrame::NoFrame);
        _edit->setPlaceholderText(QStringLiteral("Alasan (wajib), mis. menunggu berkas dari bank"));
        // Tab moves on to the buttons instead of typing a tab character, so the form can be worked
        // from the keyboard.
        _edit->setTabChangesFocus(true);
        _edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        _edit->setFont(Tema::aktif().fontPx(14));
        QPalette pal = _edit->palette();
        // The editor paints no background of its own; the white comes from paintEvent below, and
        // an opaque base would cover it with a square-cornered block.
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, QColor::fromRgba(0xFF0F172A));
        pal.setColor(QPalette::PlaceholderText, QColor::fromRgba(0xFF64748B));
        _edit->setPalette(pal);
        _edit->viewport()->setAutoFillBackground(false);
        // Fixes the height at two lines: twice the line spacing, the document margin above and
        // below, and 2 spare pixels. With a spacing of 17 and a margin of 4 that is 34 + 8 + 2 =
        // 44. Longer reasons scroll. The font has to be set before this, since the metrics are
        // taken from it.
        const QFontMetrics fm(_edit->font());
        const int dokumen = int(2 * _edit->document()->documentMargin());
        _edit->setFixedHeight(2 * fm.lineSpacing() + dokumen + 2);
        v->addWidget(_edit);
    }

    QPlainTextEdit *edit() const { return _edit; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Half a pixel in on each side, so the smoothed edge isn't cut off at the widget's border.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    QPlainTextEdit *_edit;
};

// The quote panel with the theme's pill centred on its top edge.
class KotakKutipan final : public QWidget {
public:
    // The pill is a plain child outside the layout, placed by resizeEvent. The layout leaves half
    // the pill's height free above the panel, so the panel's top edge runs through the pill's
    // middle. For a pill 24 high the panel starts at 12 and its text at 12 + 24 = 36, which is 12
    // below the pill.
    KotakKutipan(const TemaAlarm &tema, const QString &kutipan, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        _pita = pitaAlarm(tema, tema.pita, this);
        _pita->setObjectName(QStringLiteral("layarAlarm.pitaKutipan"));
        const int setengah = _pita->sizeHint().height() / 2;
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, setengah, 0, 0);
        _panel = new KotakAlarm(tema);
        auto *isi = new QVBoxLayout(_panel);
        isi->setContentsMargins(20, setengah + 12, 20, 18);
        GayaTeksTema g = GayaTeksTema::dengan(15, 500, tema.teks, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        g.miring = true;
        g.kataUtuh = true;
        auto *t = new TeksTema(QStringLiteral("“") + kutipan + QStringLiteral("”"), g);
        t->setObjectName(QStringLiteral("layarAlarm.kutipan"));
        isi->addWidget(t);
        v->addWidget(_panel);
        // The panel joined this widget after the pill and so lies above it in the stacking order;
        // without the raise it would cover the pill's lower half.
        _pita->raise();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        const QSize s = _pita->sizeHint();
        // The layout doesn't know the pill, so it has to be centred again on each change of width.
        _pita->setGeometry((width() - s.width()) / 2, 0, s.width(), s.height());
    }

private:
    QWidget *_pita;
    KotakAlarm *_panel;
};

} // namespace

struct LayarAlarm::Data {
    UserSession sesi;
    StatusAlarmTim status;
    // A test window gets no close timer and sends no reason.
    bool uji = false;
    QString oleh;
    SuaraAlarm suara;
    QString kutipan;
    // Whether the reason form is the open one of the two views; it changes only in _bukaTidakAda.
    bool formBuka = false;
    // True while a reason is being sent. It locks the form and keeps a second send from starting.
    bool mengirim = false;
    // The message of the last failed send, empty when there is none to show.
    std::optional<QString> galat;
    // Null in a test and when the status gives no end for today, so each use tests it first.
    QTimer *tutup = nullptr;
    std::optional<QDateTime> akhir;
    // A window can receive several show events; this lets only the first one start the timer.
    bool tutupDipasang = false;

    // This pointer and the ones after it stay null unless the snoozes are used up. It wraps the
    // closed view of the section and has nothing to do with tertutup(), which tells whether the
    // window is closed.
    MunculAnak *tertutup = nullptr; // "Hari ini tidak ada pekerjaan"
    MunculAnak *form = nullptr;
    QPlainTextEdit *alasan = nullptr;
    TeksTema *galatTeks = nullptr;
    Tombol *batal = nullptr;
    Tombol *kirim = nullptr;

    bool urgent() const { return status.tundaHabis(); }
    bool okeGagal(const QDateTime &sekarang) const
    {
        // No recorded time means no notice. For a time of 10:00 the notice still shows at 10:29
        // and is gone at 10:30 sharp.
        const std::optional<QDateTime> t = status.okeGagalWaktu();
        return t && t->msecsTo(sekarang) < kOkeGagalMs;
    }
};

// The theme is chosen from `status` in the initialiser list, before the body moves `status` into
// _d. After that only _d->status may be read.
LayarAlarm::LayarAlarm(UserSession session, StatusAlarmTim status, bool uji, QString oleh, QWidget *parent)
    : JendelaAlarm(status.tundaHabis() ? TemaAlarm::pengingat() : TemaAlarm::motivasi(), parent)
    , _d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("layarAlarm"));
    _d->sesi = std::move(session);
    _d->status = std::move(status);
    _d->uji = uji;
    _d->oleh = std::move(oleh);
    const QStringList &daftar = _d->urgent() ? kutipanUrgent() : kutipanBiasa();
    // bounded(n) gives 0 to n - 1, so the index always lies inside the list.
    _d->kutipan = daftar.at(int(QRandomGenerator::global()->bounded(quint32(daftar.size()))));
    // Needs the status, the test flag, the sender and the quote already in _d, as it reads them
    // all while building.
    _bangun();
    // The sound rings until the window closes, softly outside the alarm hours (a test sent in
    // the evening).
    _d->suara.mulai(!_d->status.jamKerja(jam::sekarang()));
    // Tied to the signal rather than to the destructor, so the sound ends when the window closes,
    // even if the object lives on for a while.
    connect(this, &JendelaAlarm::ditutup, this, [this] {
        _d->suara.hentikan();
        if (_d->tutup)
            _d->tutup->stop();
    });
    if (!_d->uji) {
        // When there is no end time no timer is made, and the window stays until the user answers.
        _d->akhir = _d->status.jamPulang(jam::sekarang());
        if (_d->akhir) {
            _d->tutup = new QTimer(this);
            _d->tutup->setObjectName(QStringLiteral("layarAlarm.tutup"));
            _d->tutup->setSingleShot(true);
            connect(_d->tutup, &QTimer::timeout, this, [this] { _saatTutup(); });
        }
    }
}

// Covers a window that is destroyed without having been closed. The timer is a child of the window
// and is deleted only after _d, so it is stopped here while _d still stands.
LayarAlarm::~LayarAlarm()
{
    if (_d->tutup)
        _d->tutup->stop();
    _d->suara.hentikan();
}

void LayarAlarm::showEvent(QShowEvent *e)
{
    JendelaAlarm::showEvent(e);
    // The close timer starts once the window stands: firing at once (the hours are over), it
    // then finds the window on top.
    if (_d->tutup && !_d->tutupDipasang) {
        // Set before arming, so hiding and showing the window again doesn't restart the wait.
        _d->tutupDipasang = true;
        _pasangTutup();
    }
}

void LayarAlarm::_pasangTutup()
{
    // Also reached from _saatTutup, so it checks anew that there is something to wait for.
    if (!_d->tutup || !_d->akhir || tertutup())
        return;
    // An end 3.5 hours away is reached in waits of 1, 1, 1 and 0.5 hours, with _saatTutup arming
    // the next one each time. An end already past gives a negative rest, which is raised to 0 and
    // fires on the next pass of the event loop.
    const qint64 sisa = jam::sekarang().msecsTo(*_d->akhir);
    // A long wait goes in steps, so an end days away never wraps the timer's interval.
    _d->tutup->start(int(std::clamp<qint64>(sisa, 0, kMaksTungguTutupMs)));
}

// Closes the window without a result once the end has come. If another window lies above it at
// that moment, it stays open and the single-shot timer isn't armed again, so from then on it waits
// for the user.
void LayarAlarm::_saatTutup()
{
    if (tertutup() || !_d->akhir)
        return;
    // The timer may fire before the end, either because this was only one step of a longer wait or
    // because Qt's default coarse timers can run slightly early. The clock decides, not the
    // timeout.
    if (jam::sekarang() < *_d->akhir) {
        _pasangTutup();
        return;
    }
    // Another window open above this one keeps it open.
    if (diAtas())
        tutup(std::nullopt);
}

// Runs once, from the constructor, and adds the rows in the order in which they appear. Widgets
// made without a parent get one from the layout they join.
void LayarAlarm::_bangun()
{
    const TemaAlarm &t = tema();
    const bool urgent = _d->urgent();
    // Read once, so the time in the greeting and the test for the notice below use the same
    // moment.
    const QDateTime sekarang = jam::sekarang();
    const QString nama = namaDepan(_d->sesi);
    QVBoxLayout *k = kolom();

    auto *ikon = new IkonAlarm(t);
    ikon->setObjectName(QStringLiteral("layarAlarm.ikon"));
    k->addWidget(ikon, 0, Qt::AlignHCenter);

    // An ordinary alarm has no pill here. A test with the snoozes used up and no sender reads "UJI
    // COBA · URGENT".
    if (_d->uji || urgent) {
        QStringList bagian;
        if (_d->uji)
            bagian << pitaUji(_d->oleh);
        if (urgent)
            bagian << QStringLiteral("URGENT");
        QWidget *pita = pitaAlarm(t, bagian.join(QStringLiteral(" · ")));
        pita->setObjectName(QStringLiteral("layarAlarm.pita"));
        k->addWidget(pita, 0, Qt::AlignHCenter);
    }

    const QString judul = urgent ? QStringLiteral("Alarm Berlanjut") : QString(u"Hai, " + nama + u" 👋");
    k->addWidget(teks(judul, 30, 800, t.teks, QStringLiteral("layarAlarm.judul")));
    const QString subjudul =
        urgent ? QString(nama + u", sudah " + QString::number(_d->status.tunda()) + u"× ditunda hari ini")
               : QString(u"Pukul " + jam(sekarang));
    k->addWidget(teks(subjudul, 16, 500, t.teksSekunder, QStringLiteral("layarAlarm.subjudul")));
    k->addWidget(teks(TugasHariIni::pesan(), 15, 600, t.teks, QStringLiteral("layarAlarm.pesan")));

    // Independent of the snoozes: it shows in both forms of the window, but names the snoozes left
    // only while there are some, as in "… dihitung tunda (sisa 2×)."
    if (_d->okeGagal(sekarang)) {
        auto *kotak = new KotakAlarm(t);
        kotak->setObjectName(QStringLiteral("layarAlarm.okeGagal"));
        auto *h = new QHBoxLayout(kotak);
        h->setContentsMargins(14, 10, 14, 10);
        h->setSpacing(10);
        h->addWidget(new IkonLabel(QStringLiteral("running_with_errors"), 20, t.aksen), 0, Qt::AlignTop);
        QString isi = QStringLiteral("15 menit tanpa progres — dihitung tunda");
        if (!urgent)
            isi += QStringLiteral(" (sisa ") + QString::number(_d->status.sisaTunda()) + QStringLiteral("×)");
        isi += QLatin1Char('.');
        h->addWidget(
            teks(isi, 14, 600, t.teks, QStringLiteral("layarAlarm.okeGagal.teks"), Qt::AlignLeft | Qt::AlignVCenter),
            1);
        k->addWidget(kotak);
    }

    if (urgent)
        k->addWidget(teks(QStringLiteral("Laporan sudah dikirim ke Pimpro proyekmu."), 14, 500, t.teksSekunder,
                          QStringLiteral("layarAlarm.laporan")));

    k->addSpacing(6);
    k->addWidget(new KotakKutipan(t, _d->kutipan));
    k->addSpacing(6);

    GayaTombol gOke;
    gOke.tinggi = 52;
    gOke.ukuranTeks = 16;
    gOke.bobot = 700;
    gOke.radius = 16;
    gOke.latar = t.aksen;
    gOke.teks = t.diAtasAksen;
    // The button only reports the choice as the window's result; what follows from it is up to
    // whoever awaits the window.
    auto *oke = new Tombol(
        QStringLiteral("Oke, saya kerjakan sekarang"), [this] { tutup(HasilAlarm{HasilAlarmOke{}}); }, nullptr, gOke,
        QStringLiteral("check"));
    oke->setObjectName(QStringLiteral("layarAlarm.oke"));
    k->addWidget(oke);
    setFokusAwal(oke);

    k->addWidget(teks(urgent
                          ? QStringLiteral("Dicek lagi 15 menit — kalau belum ada progres, tercatat di laporan Pimpro.")
                          : QStringLiteral("Dicek lagi 15 menit — kalau belum ada progres, dihitung tunda."),
                      13, 400, t.teksSekunder, QStringLiteral("layarAlarm.catatan")));

    k->addSpacing(4);
    GayaTeksTema gJudulTunda = GayaTeksTema::dengan(12, 700, t.teksSekunder, 1, Qt::AlignCenter);
    gJudulTunda.jarak = 1.2;
    const QString judulTundaTeks =
        urgent ? QStringLiteral("TUNDA TIDAK TERSEDIA")
               : QString(u"TUNDA — SISA " + QString::number(_d->status.sisaTunda()) + u"× HARI INI");
    auto *judulTunda = new TeksTema(judulTundaTeks, gJudulTunda);
    judulTunda->setObjectName(QStringLiteral("layarAlarm.judulTunda"));
    k->addWidget(judulTunda);

    auto *barisTunda = new QWidget;
    barisTunda->setObjectName(QStringLiteral("layarAlarm.barisTunda"));
    auto *bungkus = new TataBungkus(barisTunda, 10);
    bungkus->setTengah(true);
    GayaTombol gTunda = GayaTombol::garis();
    gTunda.latar = t.aksen;
    // With a radius of 20, half of this height, the ends become full half circles.
    gTunda.tinggi = 40;
    gTunda.padding = 20;
    gTunda.radius = 20;
    // One button per configured length, in the configured order. `m` is captured by value because
    // the click comes long after the loop has ended.
    for (const int m : _d->status.konfigurasi.tunda) {
        auto *b = new Tombol(
            labelTunda(m), [this, m] { tutup(HasilAlarm{HasilAlarmTunda{m}}); }, barisTunda, gTunda);
        b->setObjectName(QStringLiteral("layarAlarm.tunda"));
        // All these buttons share one object name; this property tells them apart.
        b->setProperty("menit", m);
        // With no snoozes left the buttons stay visible but dead, in line with the heading "TUNDA
        // TIDAK TERSEDIA".
        b->setEnabled(!urgent);
        bungkus->addWidget(b);
    }
    k->addWidget(barisTunda);

    // Everything below exists only once the snoozes are used up. The form's methods therefore take
    // a null _d->form as the sign to do nothing.
    if (!urgent)
        return;

    // "Hari ini tidak ada pekerjaan": a text button that opens the reason form.
    k->addSpacing(4);
    auto *bagian = new QWidget;
    bagian->setObjectName(QStringLiteral("layarAlarm.tidakAda"));
    auto *v = new QVBoxLayout(bagian);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    GayaTombol gBuka = GayaTombol::teksSaja();
    gBuka.latar = t.teks;
    // The extra row lets the button keep its own width in the middle instead of stretching across
    // the column.
    auto *bukaWadah = new QWidget;
    auto *bukaBaris = new QHBoxLayout(bukaWadah);
    bukaBaris->setContentsMargins(0, 0, 0, 0);
    auto *buka = new Tombol(
        QStringLiteral("Hari ini tidak ada pekerjaan"), [this] { _bukaTidakAda(true); }, nullptr, gBuka);
    buka->setObjectName(QStringLiteral("layarAlarm.bukaTidakAda"));
    bukaBaris->addWidget(buka, 0, Qt::AlignHCenter);
    _d->tertutup = new MunculAnak(bukaWadah, bagian);
    v->addWidget(_d->tertutup);

    auto *panel = new KotakAlarm(t);
    auto *f = new QVBoxLayout(panel);
    f->setContentsMargins(18, 16, 18, 16);
    f->setSpacing(8);
    f->addWidget(teks(QStringLiteral("Kenapa hari ini tidak ada pekerjaan?"), 15, 700, t.teks,
                      QStringLiteral("layarAlarm.tanya"), Qt::AlignLeft | Qt::AlignVCenter));
    f->addWidget(teks(QStringLiteral("Alasan ikut terlihat oleh Pimpro & Area Manager."), 13, 400, t.teksSekunder,
                      QStringLiteral("layarAlarm.tanyaKet"), Qt::AlignLeft | Qt::AlignVCenter));
    auto *kotakAlasan = new KotakAlasan;
    _d->alasan = kotakAlasan->edit();
    f->addWidget(kotakAlasan);
    _d->galatTeks = teks({}, 13, 600, kMerahMuda, QStringLiteral("layarAlarm.galat"), Qt::AlignLeft | Qt::AlignVCenter);
    _d->galatTeks->hide();
    f->addWidget(_d->galatTeks);
    auto *aksi = new QHBoxLayout;
    aksi->setSpacing(8);
    aksi->addStretch(1);
    GayaTombol gBatal = GayaTombol::teksSaja();
    gBatal.latar = t.teks;
    _d->batal = new Tombol(
        QStringLiteral("Batal"), [this] { _bukaTidakAda(false); }, nullptr, gBatal);
    _d->batal->setObjectName(QStringLiteral("layarAlarm.batal"));
    aksi->addWidget(_d->batal);
    GayaTombol gKirim;
    gKirim.latar = t.aksen;
    gKirim.teks = t.diAtasAksen;
    _d->kirim = new Tombol(
        QStringLiteral("Kirim"),
        [this] {
            QCoro::Task<void> kirim = _kirimTidakAda();
            Q_UNUSED(kirim); // runs to its end without being awaited
        },
        nullptr, gKirim);
    _d->kirim->setObjectName(QStringLiteral("layarAlarm.kirim"));
    aksi->addWidget(_d->kirim);
    f->addLayout(aksi);
    _d->form = new MunculAnak(panel, bagian);
    v->addWidget(_d->form);
    k->addWidget(bagian);

    // Kirim depends on the text, so each edit has to run the update.
    connect(_d->alasan, &QPlainTextEdit::textChanged, this, [this] { _perbaruiTidakAda(); });
    _d->tertutup->setTampil(true, false);
    _d->form->setTampil(false, false);
    // Brings the fresh form into step with its flags; with the field still empty this disables
    // Kirim.
    _perbaruiTidakAda();
}

void LayarAlarm::_bukaTidakAda(bool buka)
{
    // Nothing happens without a form or when it is already in the wanted state. Closing is also
    // refused while a reason is being sent, so that an error message still has a visible place.
    // Closing doesn't clear the text, which is there again on reopening.
    if (!_d->form || _d->formBuka == buka || (!buka && _d->mengirim))
        return;
    _d->formBuka = buka;
    _d->tertutup->setTampil(!buka, true);
    _d->form->setTampil(buka, true);
    if (!buka)
        return;
    _d->alasan->setFocus(Qt::OtherFocusReason);
    // Once grown, the form is scrolled into view (on a short window it opens below the fold).
    QTimer::singleShot(motion::kDurasiSwitchMs + 20, this, [this] {
        // The form may have been closed again during the wait. The window is the timer's context
        // object, so the call is dropped if the window is deleted first.
        if (_d->formBuka)
            gulir()->ensureWidgetVisible(_d->form, 0, 24);
    });
}

void LayarAlarm::_perbaruiTidakAda()
{
    if (!_d->form)
        return;
    // Spaces and line breaks alone don't count as a reason; _kirimTidakAda trims in the same way.
    const bool adaAlasan = !_d->alasan->toPlainText().trimmed().isEmpty();
    _d->kirim->setLabel(_d->mengirim ? QStringLiteral("Mengirim…") : QStringLiteral("Kirim"));
    _d->kirim->setEnabled(!_d->mengirim && adaAlasan);
    _d->batal->setEnabled(!_d->mengirim);
    // Keeps the text on screen identical to the one being sent.
    _d->alasan->setReadOnly(_d->mengirim);
    _d->galatTeks->setTeks(_d->galat.value_or(QString()));
    _d->galatTeks->setVisible(_d->galat.has_value());
    _d->form->perbarui();
}

QCoro::Task<void> LayarAlarm::_kirimTidakAda()
{
    if (!_d->form)
        co_return;
    const QString alasan = _d->alasan->toPlainText().trimmed();
    // Repeats the conditions behind the enabled button, since the method must hold by itself
    // however it is called.
    if (alasan.isEmpty() || _d->mengirim || tertutup())
        co_return;
    // A test window records nothing.
    if (_d->uji) {
        // Ends with the same result as a real send, so the caller sees the same course.
        tutup(HasilAlarm{HasilAlarmTidakAda{}});
        co_return;
    }
    // Set before the first suspension, so a second click finds the form locked.
    _d->mengirim = true;
    _d->galat.reset();
    _perbaruiTidakAda();
    // Lives in the coroutine's own frame and so survives the window. After the wait it must be
    // tested before any member is touched.
    QPointer<LayarAlarm> hidup = this;
    QCoro::Task<std::optional<QString>> kirim = AlarmTim::tidakAda(_d->sesi, alasan);
    const std::optional<QString> galat = co_await std::move(kirim);
    // "Oke" stays usable during the send, so the window may have been closed with another result
    // by now; the answer is then dropped.
    if (!hidup || tertutup())
        co_return;
    // An empty result means success; otherwise it holds the message to show.
    if (!galat) {
        tutup(HasilAlarm{HasilAlarmTidakAda{}});
        co_return;
    }
    // Unlocks the form with the reason still in the field, so the user can simply send it again.
    _d->mengirim = false;
    _d->galat = *galat;
    _perbaruiTidakAda();
}

} // namespace lotwise
