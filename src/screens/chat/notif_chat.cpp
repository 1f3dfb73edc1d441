/*
 * Shows one incoming chat message at a time as a card over the bottom of the host window. A change
 * of ChatStore::masuk runs _masuk, which plays the sound and passes the message to _tampil to
 * fill, place and slide in the card. The hold timer, the close button and a click on the card all
 * end in _sembunyi, which plays the same animation back to zero; the card is hidden when that
 * finishes. _pesan holds a value only while a message is up, so it also tells the other methods
 * whether there is anything to close, open or lay out again.
 */
#include "screens/chat/notif_chat.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "screens/chat/suara_chat.h"
#include "services/tindak_lanjut.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"

namespace lotwise {

namespace {

// Hold time in ms set through aturTahanUji and shared by all cards; 0 means that kTahanMs applies.
int &tahanUji()
{
    static int ms = 0;
    return ms;
}

// The card's inner layout.
constexpr qreal kPadX = 14;
constexpr qreal kPadY = 12;
constexpr qreal kRadiusAvatar = 17;
constexpr qreal kJarakAvatar = 12;
constexpr int kUkuranTutup = 28;
constexpr qreal kJarakTutup = 6;
constexpr qreal kRadiusKartu = 16;
constexpr qreal kJarakBaris = 2;
constexpr qreal kGeserMasuk = 0.3; // of the card's height

// The constructor's margins, _tata and paintEvent must use the same shadow, or the card would be
// drawn away from the place kotakKartu computes.
Bayangan bayanganKartu()
{
    return Bayangan::menu();
}

QFont fontJudul()
{
    return Tema::aktif().fontPx(14, 700);
}

QFont fontIsi()
{
    return Tema::aktif().fontPx(13, 400);
}

// The first character of the trimmed name (a whole emoji or letter with its marks) in upper case,
// "?" for an empty name.
QString inisial(const QString &nama)
{
    const QString t = nama.trimmed();
    if (t.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
    const qsizetype akhir = f.toNextBoundary();
    // toNextBoundary returns -1 when it finds no boundary, and then one code unit is taken. "
    // budi" gives "B".
    return t.left(akhir > 0 ? akhir : 1).toUpper();
}

} // namespace

NotifChat::NotifChat(QWidget *jendela)
    : KontrolKlik(jendela)
    , _jendela(jendela)
{
    setObjectName(QStringLiteral("notifChat"));
    // The chat panel, raised when it opens, keeps this card above itself.
    setProperty("diAtasPanelChat", true);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(bayanganKartu().jangkauan());

    GayaIkonBulat gt;
    gt.ukuran = kUkuranTutup;
    gt.ukuranIkon = 16;
    // The button's callback goes through a guarded pointer, so it does nothing once the card is
    // gone.
    QPointer<NotifChat> hidup(this);
    _tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [hidup] {
            if (hidup)
                hidup->tutup();
        },
        false, this, gt);
    _tutup->setObjectName(QStringLiteral("notifChat.tutup"));
    _tutup->setFocusPolicy(Qt::NoFocus);
    _tutup->setWarnaIkon(WarnaTema(&Tok::teksSekunder));

    _efek = new EfekGerak(this);
    setGraphicsEffect(_efek);
    _anim.setDuration(kGerakMs);
    _anim.setEasingCurve(motion::kurva());
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _gerak(v.toReal()); });
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        // Both directions end here; only the exit, marked by _keluar, may hide the card.
        if (_keluar) {
            _keluar = false;
            hide();
        }
    });

    _tahan.setSingleShot(true);
    // The card stays its full time: a coarse timer may end up to 5 % early.
    _tahan.setTimerType(Qt::PreciseTimer);
    connect(&_tahan, &QTimer::timeout, this, [this] { _sembunyi(); });

    if (jendela)
        jendela->installEventFilter(this);
    hide();
    // Subscribed last, because _masuk uses the button, effect, animation and timer set up above.
    _pantau = ChatStore::masuk.addNotifier([this] { _masuk(); });
}

NotifChat::~NotifChat()
{
    // Assigning an empty notifier ends the subscription first, so a store change can't call _masuk
    // during destruction.
    _pantau = QPropertyNotifier();
    _tahan.stop();
    _anim.stop();
}

// A room whose id starts with "dm-" is titled by the sender alone; others get "sender · room", or
// just the room when the sender is blank.
QString NotifChat::judulUntuk(const PesanChat &m)
{
    if (m.ruang.startsWith(QLatin1String("dm-")))
        return judulNama(m.oleh);
    const QString oleh = m.oleh.trimmed();
    const QString ruang = ChatStore::judul(m.ruang);
    if (oleh.isEmpty())
        return ruang;
    return oleh + QStringLiteral(" · ") + ruang;
}

QString NotifChat::isiUntuk(const PesanChat &m)
{
    // A text of only spaces counts as none, and the attachment's title stands in for it.
    if (!m.teks.trimmed().isEmpty())
        return m.teks.simplified();
    return QStringLiteral("📎 ") + (m.lampiran ? m.lampiran->judul.simplified() : QString());
}

void NotifChat::aturTahanUji(int ms)
{
    tahanUji() = std::max(0, ms);
}

int NotifChat::sisaTahanMs() const
{
    // -1 means no hold is running, which differs from 0, a hold about to end.
    return _tahan.isActive() ? _tahan.remainingTime() : -1;
}

void NotifChat::_masuk()
{
    const std::optional<PesanChat> m = ChatStore::masuk.value();
    if (!m || !_jendela)
        return;
    // (The chat panel has the task bar ask for attention while the window is not in front.)
    SuaraChat::bunyikan();
    _tampil(*m);
}

void NotifChat::_tampil(const PesanChat &m)
{
    _pesan = m;
    _judul = judulUntuk(m);
    _isi = isiUntuk(m);
    _inisial = inisial(m.oleh);
    setAccessibleName(_judul);
    setAccessibleDescription(_isi);
    _tahan.stop();
    _tahan.start(tahanUji() > 0 ? tahanUji() : kTahanMs);
    // Must follow the assignment of _isi, whose wrapped height sets the card's height, and precede
    // _gerak, which reads height().
    _tata();
    // A newer message replaces the card with the entry animation.
    _keluar = false;
    _anim.stop();
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    // Applies the start state before show(), so the card doesn't flash at its last opacity.
    _gerak(0);
    show();
    _anim.start();
    update();
}

void NotifChat::_sembunyi()
{
    _tahan.stop();
    if (!_pesan)
        return;
    // Only _pesan is cleared: the title, text and initial stay for painting during the exit, while
    // a click or second close in that time does nothing.
    _pesan.reset();
    if (isHidden())
        return;
    // Closing during the entry starts from the value reached, for example 0.4 down to 0, so the
    // card doesn't jump to full opacity first.
    const qreal dari = _anim.state() == QAbstractAnimation::Running ? _anim.currentValue().toReal() : 1.0;
    _anim.stop();
    _keluar = true;
    _anim.setStartValue(dari);
    _anim.setEndValue(0.0);
    _anim.start();
}

void NotifChat::tutup()
{
    _sembunyi();
}

void NotifChat::buka()
{
    if (!_pesan)
        return;
    // Copied first, since _sembunyi resets _pesan.
    const QString ruang = _pesan->ruang;
    _sembunyi();
    ChatStore::buka(std::nullopt, ruang);
}

void NotifChat::diklik()
{
    buka();
}

void NotifChat::_gerak(qreal v)
{
    // The height without the shadow margins. For a 100 px card the shift is 30 px at v = 0, 15 at
    // 0.5 and 0 at 1, and the effect gets 31 px of room below so the shifted card isn't cut off.
    const int h = std::max(1, height() - contentsMargins().top() - contentsMargins().bottom());
    const qreal geser = (1 - v) * kGeserMasuk * h;
    _efek->setRuang(QMarginsF(0, 0, 0, kGeserMasuk * h + 1));
    _efek->setGeser(QPointF(0, geser));
    _efek->setOpasitas(v);
}

int NotifChat::_tinggiKartu(int lebar) const
{
    // Keep in step with paintEvent. A card 340 wide gives 238 here and 242 there, so the painted
    // text never needs more lines than were measured.
    const qreal lebarTeks = std::max<qreal>(40, lebar - 2 * kPadX - 2 * kRadiusAvatar - kJarakAvatar - kUkuranTutup);
    const qreal judul = QFontMetricsF(fontJudul()).height();
    const qreal isi = tinggiTeksBungkus(_isi, fontIsi(), lebarTeks, 2);
    const qreal teks = judul + kJarakBaris + isi;
    // At least 58 px, the avatar plus padding, however short the text is.
    return int(std::ceil(std::max(2 * kRadiusAvatar, teks) + 2 * kPadY));
}

QRect NotifChat::kotakKartu() const
{
    if (!_jendela)
        return {};
    const QRect r = _jendela->rect();
    const bool sempit = Layar::sempitLebar(r.width());
    const int lebar = sempit ? std::max(0, r.width() - 2 * kTepiSempit) : std::min(kLebar, r.width());
    const int h = _tinggiKartu(lebar);
    // Desktop windows have no bottom safe-area inset.
    const int tepiBawah = sempit ? kTepiSempit : kTepiLebar;
    // A narrow window gets a card across its width with kTepiSempit at both sides; a wider one
    // gets it in the bottom right corner.
    const int x = sempit ? kTepiSempit : r.width() - kTepiLebar - lebar;
    return QRect(x, r.height() - tepiBawah - h, lebar, h);
}

void NotifChat::_tata()
{
    if (!_jendela)
        return;
    // Grows the card by the shadow's reach, which the contents margins take off again, so
    // contentsRect() is the card itself.
    setGeometry(kotakKartu().marginsAdded(bayanganKartu().jangkauan()));
}

void NotifChat::resizeEvent(QResizeEvent *e)
{
    KontrolKlik::resizeEvent(e);
    const QRect isi = contentsRect();
    // QRect::right() is left + width - 1, hence the + 1.
    _tutup->setGeometry(isi.right() + 1 - int(kJarakTutup) - kUkuranTutup, isi.top() + int(kJarakTutup), kUkuranTutup,
                        kUkuranTutup);
}

bool NotifChat::eventFilter(QObject *obj, QEvent *e)
{
    // Follows the window only while a message is up; a card on its way out keeps its place. The
    // event is passed on, not consumed.
    if (obj == _jendela && e->type() == QEvent::Resize && _pesan)
        _tata();
    return KontrolKlik::eventFilter(obj, e);
}

void NotifChat::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kartu = QRectF(contentsRect());
    lukisKartu(p, kartu, t, kRadiusKartu, t.permukaan, bayanganKartu());
    // A hairline keeps the card apart from a card of the page under it (the shadow barely shows
    // on the dark themes).
    p.setPen(QPen(t.garis, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kartu.adjusted(0.5, 0.5, -0.5, -0.5), kRadiusKartu - 0.5, kRadiusKartu - 0.5);
    if (hover()) {
        QColor ink = t.teks;
        ink.setAlphaF(tekan() ? 0.08f : 0.04f);
        lukisPermukaan(p, kartu, ink, kRadiusKartu);
    }

    // The sender's initial, without a presence dot.
    const QRectF avatar(kartu.left() + kPadX, kartu.top() + kPadY, 2 * kRadiusAvatar, 2 * kRadiusAvatar);
    p.setPen(Qt::NoPen);
    p.setBrush(t.aksenLembut);
    p.drawEllipse(avatar);
    p.setFont(Tema::aktif().fontPx(0.75 * kRadiusAvatar, 700));
    p.setPen(t.aksenTeks);
    p.drawText(avatar, Qt::AlignCenter | Qt::TextSingleLine, _inisial);

    const qreal x = avatar.right() + kJarakAvatar;
    const qreal kanan = kartu.right() - kJarakTutup - kUkuranTutup - 4;
    const qreal lebar = std::max<qreal>(0, kanan - x);
    const QFont fj = fontJudul();
    const QFontMetricsF mj(fj);
    const qreal teksTinggi = mj.height() + kJarakBaris + tinggiTeksBungkus(_isi, fontIsi(), lebar, 2);
    // Centres title and text together beside the avatar, for example when a one-line text is lower
    // than the card, but never above the top padding.
    qreal y = kartu.top() + std::max<qreal>(kPadY, (kartu.height() - teksTinggi) / 2);
    p.setFont(fj);
    p.setPen(t.teks);
    p.drawText(QRectF(x, y, lebar, mj.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               mj.elidedText(_judul, Qt::ElideRight, lebar));
    y += mj.height() + kJarakBaris;
    lukisTeksBungkus(p, QRectF(x, y, lebar, kartu.bottom() - y), _isi, fontIsi(), t.teksSekunder, 2);
}

} // namespace lotwise
