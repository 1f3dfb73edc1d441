/*
 * Turns one message template into a finished reminder text per project, shown on cards that can be
 * copied or opened in WhatsApp. The constructor builds the header, the template field and the list
 * area, then starts `_muat`, which reads the projects and hands them to `_daftar`, where the cards
 * are made. An edit refreshes the texts of the existing cards at once and is stored after a short
 * pause; hiding or destroying the page stores a waiting edit early. A second timer renews the
 * greeting and the texts as the time of day moves on. Cards, clipboard and link all take their
 * text from `teksUntuk`, so they follow the same rules.
 */
#include "screens/alarm/reminder_wa_screen.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "screens/halaman/halaman_daftar.h"
#include "services/peran.h"
#include "services/reminder_wa.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/snack.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tata_kartu.h"

namespace lotwise {

namespace {

// The greeting depends on the time of day, so the page may lag behind it by up to a minute.
constexpr int kJamMs = 60 * 1000;
// The pause after the last edit before the template is stored; each further edit starts it anew.
constexpr int kSimpanMs = 500;
constexpr int kBarisMin = 6;
constexpr int kBarisMaks = 14;
constexpr int kBarisTeksKartu = 8;
// Compared with the width of the list area, not of the window: 899 gives one column, 900 gives
// two.
constexpr int kLebarDuaKolom = 900;
constexpr int kJarakKartu = 12;

// The placeholder goes into the template literally and is read as Latin-1, the tooltip as UTF-8;
// keep placeholders plain ASCII.
struct Sisipan {
    const char *placeholder;
    const char *tooltip;
};
constexpr Sisipan kSisipan[] = {
    {"{salam}", "Selamat Pagi/Siang/Sore/Malam (menurut jam)"},
    {"{proyek}", "Nama proyek"},
    {"{hari}", "Nama hari"},
    {"{tanggal}", "Tanggal hari ini"},
};

// The name as people see it, used for the card title, the message and the snack alike: " griya
// asri " becomes "Griya Asri". Sorting and searching work on the raw name instead.
QString namaTampil(const Proyek &p)
{
    return judulKapital(p.nama.trimmed());
}

// The template field: a rounded box in the fill colour, ringed in the accent while focused,
// around a plain-text editor that shows 6 to 14 lines and scrolls beyond that.
class BidangTemplat : public QWidget {
public:
    explicit BidangTemplat(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        _edit = new QPlainTextEdit(this);
        _edit->setObjectName(QStringLiteral("reminderWa.template"));
        _edit->setFrameShape(QFrame::NoFrame);
        _edit->setPlaceholderText(QStringLiteral("Tulis teks reminder\u2026"));
        // Tab moves on to the next control instead of typing a tab into the template.
        _edit->setTabChangesFocus(true);
        _edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The editor and its viewport paint no background, so the rounded box drawn by
        // `paintEvent` shows through.
        _edit->viewport()->setAutoFillBackground(false);
        _edit->setAutoFillBackground(false);
        _edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
        auto *lapis = new QVBoxLayout(this);
        lapis->setContentsMargins(14, 10, 6, 10);
        lapis->addWidget(_edit);
        setFocusProxy(_edit);
        // The ring is painted here but the focus belongs to the editor, so its focus events have
        // to be watched.
        _edit->installEventFilter(this);
        // The height depends on the number of lines. Without this the layout would keep the old
        // size hint while the text grows.
        connect(_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { updateGeometry(); });
        _warnai();
        // Fixed height: the layout gives exactly what `sizeHint` asks for.
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setSizePolicy(sp);
    }

    QPlainTextEdit *edit() const { return _edit; }

    QSize sizeHint() const override
    {
        // The plain-text layout measures its height in lines.
        const qreal baris = _edit->document()->documentLayout()->documentSize().height();
        // 3 lines still get room for 6, 10 lines get 10, and 20 lines get 14 with the rest
        // scrolled.
        const int tampil = std::clamp(int(std::ceil(baris)), kBarisMin, kBarisMaks);
        const QFontMetricsF fm(_edit->font());
        // The 22 covers the layout's top and bottom margins of 10 each and 2 px to spare.
        return {320, int(std::ceil(tampil * fm.lineSpacing())) + 2 * int(_edit->document()->documentMargin()) + 22};
    }
    // The same height as the hint, so a tight layout cannot squeeze the field below its lines.
    QSize minimumSizeHint() const override { return {120, sizeHint().height()}; }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj == _edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
            update();
        // The event is only observed; the editor still has to handle its own focus change.
        return QWidget::eventFilter(obj, e);
    }
    void changeEvent(QEvent *e) override
    {
        QWidget::changeEvent(e);
        // A theme change arrives as one of these. `_warnai` sets the font and palette of the
        // editor, not of this widget, so it does not call itself through here.
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
            _warnai();
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = tok();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half the 1.5 px pen, so that the ring is not cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        p.setPen(_edit->hasFocus() ? QPen(t.aksen, 1.5) : Qt::NoPen);
        p.setBrush(t.isian);
        p.drawRoundedRect(r, 12, 12);
    }

private:
    void _warnai()
    {
        const Tok &t = tok();
        _edit->setFont(Tema::aktif().fontPx(14, 400));
        QPalette pal = _edit->palette();
        pal.setColor(QPalette::Text, t.teks);
        pal.setColor(QPalette::PlaceholderText, t.teksRedup);
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Highlight, t.aksenLembut);
        pal.setColor(QPalette::HighlightedText, t.teks);
        _edit->setPalette(pal);
    }

    QPlainTextEdit *_edit;
};

// The project text of a card: selectable, at most eight lines, on a tinted rounded panel.
QWidget *panelTeks(TeksTema **teks)
{
    // The panel has no parent until a card takes it. The label handed back through `teks` is its
    // child, so that pointer is good for as long as the panel lives.
    auto *panel = new Kartu(nullptr, GayaKartu{12, WarnaTema(&Tok::isian), Bayangan::tanpa()});
    panel->setContentsMargins(0, 0, 0, 0);
    auto *lapis = new QVBoxLayout(panel);
    lapis->setContentsMargins(14, 12, 14, 12);
    auto *t = new TeksTema({}, GayaTeksTema::dengan(13, 400, &Tok::teks, kBarisTeksKartu, Qt::AlignLeft | Qt::AlignTop),
                           panel);
    t->setObjectName(QStringLiteral("reminderWa.teks"));
    t->setBisaDipilih(true);
    lapis->addWidget(t);
    *teks = t;
    return panel;
}

} // namespace

// One opener for the whole process, returned by reference so that a caller can put another in its
// place.
ReminderWaScreen::PembukaTautan &ReminderWaScreen::pembukaTautan()
{
    static PembukaTautan buka = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return buka;
}

KontenShell *ReminderWaScreen::halaman(const UserSession &session)
{
    return new KontenShell(Hal::reminderWa, new ReminderWaScreen(session));
}

// The order matters in the last part: the field is filled before its signals are connected, and
// the list is drawn once before the read starts.
ReminderWaScreen::ReminderWaScreen(UserSession session, BacaProyek baca, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _baca(std::move(baca))
{
    setObjectName(QStringLiteral("reminderWa"));
    if (!_baca) {
        // The reader captures a copy of the session and not the page, so a read under way does not
        // depend on the page staying alive.
        const UserSession sesi = _session;
        _baca = [sesi] { return InfoAkun::akses(sesi); };
    }

    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("reminderWa");
    opsi.pesanMuat = QStringLiteral("Memuat proyek\u2026");
    opsi.subjudulTetap = QStringLiteral("Teks pengingat untuk grup WhatsApp tiap proyek");
    _h = new HalamanDaftar(this, _session, std::move(opsi));

    // The header: the greeting of the hour on a pill at the right.
    _wadahPil = new QWidget;
    _wadahPil->setAttribute(Qt::WA_TranslucentBackground);
    auto *lapisPil = new QHBoxLayout(_wadahPil);
    lapisPil->setContentsMargins(0, 0, 0, 0);
    _pil = new TeksTema({}, GayaTeksTema::dengan(12.5, 600, &Tok::aksenTeks), _wadahPil);
    _pil->setObjectName(QStringLiteral("reminderWa.sekarang"));
    lapisPil->addWidget(new Pil(_pil, _wadahPil));
    // The header callback hands out this same pill each time instead of making a new one, so
    // `_pil` stays valid.
    QWidget *pil = _wadahPil;
    _h->pasangJudul(QStringLiteral("Reminder WA"), {},
                    [pil](const TombolMuatUlang &) { return QList<QWidget *>{pil}; });

    // The template panel.
    QPointer<ReminderWaScreen> hidup(this);
    GayaTombol gBawaan = GayaTombol::teksSaja();
    gBawaan.tinggi = 36;
    gBawaan.ukuranTeks = 13;
    // Restoring goes through the field like any other edit: the change signal refreshes the cards
    // and starts the save. `_bidang` is set a few lines below, before a click can arrive.
    _bawaan = new Tombol(
        QStringLiteral("Kembalikan bawaan"),
        [hidup] {
            if (hidup)
                hidup->_bidang->setPlainText(reminder_wa::templatBawaan());
        },
        nullptr, gBawaan, QStringLiteral("restart_alt"));
    _bawaan->setObjectName(QStringLiteral("reminderWa.bawaan"));

    auto *bidang = new BidangTemplat(nullptr);
    _bidang = bidang->edit();

    auto *barisSisip = new QWidget;
    barisSisip->setAttribute(Qt::WA_TranslucentBackground);
    auto *bungkus = new TataBungkus(barisSisip, 8, 8);
    bungkus->setContentsMargins(0, 0, 0, 0);
    auto *label =
        new TeksTema(QStringLiteral("Sisipkan:"), GayaTeksTema::dengan(13, 500, &Tok::teksSekunder), barisSisip);
    label->setMinimumHeight(34);
    bungkus->addWidget(label);
    for (const Sisipan &s : kSisipan) {
        const QString ph = QString::fromLatin1(s.placeholder);
        auto *chip = new ChipPil(
            ph, false,
            [hidup, ph] {
                if (hidup)
                    hidup->sisipkan(ph);
            },
            std::nullopt, {}, false, barisSisip);
        chip->setToolTip(QString::fromUtf8(s.tooltip));
        chip->setObjectName(QStringLiteral("reminderWa.sisip"));
        bungkus->addWidget(chip);
        _chip.append(chip);
    }

    IsiPanel isiPanel;
    isiPanel.judul = QStringLiteral("Template pesan");
    isiPanel.subjudul = QStringLiteral("Berlaku untuk semua proyek \u00b7 tersimpan otomatis di perangkat ini");
    isiPanel.ikon = QStringLiteral("edit_note");
    isiPanel.aksi = _bawaan;
    isiPanel.aksiDiBawahSaatSempit = true;
    isiPanel.anak = {bidang, barisSisip};
    auto *panel = new Panel(isiPanel);
    panel->setObjectName(QStringLiteral("reminderWa.panel"));
    _h->tambah(panel, 1, QStringLiteral("reminderWa.panel"), 8, false);

    // The project list.
    _isiDaftar = new QWidget;
    _isiDaftar->setObjectName(QStringLiteral("reminderWa.daftar"));
    _isiDaftar->setAttribute(Qt::WA_TranslucentBackground);
    _lapisDaftar = new QVBoxLayout(_isiDaftar);
    _lapisDaftar->setContentsMargins(0, 0, 0, 0);
    _lapisDaftar->setSpacing(4);
    _h->tambah(_isiDaftar, 2, QStringLiteral("reminderWa.daftar"), 0, false);
    // The number of columns depends on the width of this widget, which `eventFilter` follows.
    _isiDaftar->installEventFilter(this);
    _h->tata();

    // The stored template, then the reactions to the field.
    _bidang->setPlainText(reminder_wa::bacaTemplat(_session));
    // Connected after the stored text was set, so that loading it does not count as an edit and
    // starts no save.
    connect(_bidang, &QPlainTextEdit::textChanged, this, [this] {
        // Tells `sisipkan` whether the caret is where the user left it. A text replaced from code
        // while the field has no focus moves the caret to the start, and that position is not the
        // user's choice.
        _pilihanSah = _bidang->hasFocus();
        _ubahTemplat();
    });
    connect(_bidang, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Clicking or moving with the arrow keys changes no text but does choose a position.
        if (_bidang->hasFocus())
            _pilihanSah = true;
    });

    _tunda.setSingleShot(true);
    _tunda.setInterval(kSimpanMs);
    connect(&_tunda, &QTimer::timeout, this, &ReminderWaScreen::_simpanSekarang);
    _jam.setInterval(kJamMs);
    connect(&_jam, &QTimer::timeout, this, &ReminderWaScreen::perbaruiWaktu);
    _jam.start();

    perbaruiWaktu();
    // `_proyek` is not set yet, so this first call shows the spinner; `_muat` calls it again with
    // the answer.
    _daftar();
    // The task is not awaited: a QCoro coroutine starts at once and runs on by itself after its
    // task object is dropped.
    _muat();
}

// The editor can still be read in this body, since QWidget deletes its children after it.
ReminderWaScreen::~ReminderWaScreen()
{
    // A change still waiting for its save is not lost with the page.
    if (_tunda.isActive())
        _simpanSekarang();
}

QString ReminderWaScreen::templat() const
{
    return _bidang->toPlainText();
}

QString ReminderWaScreen::teksSekarang() const
{
    return _pil->teks();
}

QStringList ReminderWaScreen::judulKartu() const
{
    QStringList hasil;
    for (const KartuProyek &k : _kartu)
        hasil.append(k.judul);
    return hasil;
}

// Reads what the labels show now, without composing the texts again.
QStringList ReminderWaScreen::teksKartu() const
{
    QStringList hasil;
    for (const KartuProyek &k : _kartu)
        hasil.append(k.teks->teks());
    return hasil;
}

QList<Proyek> ReminderWaScreen::proyekKartu() const
{
    QList<Proyek> hasil;
    for (const KartuProyek &k : _kartu)
        hasil.append(k.proyek);
    return hasil;
}

QString ReminderWaScreen::teksKosong() const
{
    // The label carries either the "nothing found" or the "list cut short" message. `isHidden`
    // asks whether the label itself was hidden, so the answer does not depend on the page being on
    // screen.
    return _kosong && !_kosong->isHidden() ? _kosong->teks() : QString();
}

int ReminderWaScreen::kolom() const
{
    // Also 1 while there is no grid: loading, no projects, or no match.
    return _tataGrid && !_tataGrid->sempit() ? 2 : 1;
}

// Composed anew at each call from the field and the current time, so edits not yet stored count
// too.
QString ReminderWaScreen::teksUntuk(const Proyek &p) const
{
    return isiReminder(_bidang->toPlainText(), namaTampil(p), jam::sekarang());
}

void ReminderWaScreen::salin(const Proyek &p)
{
    if (QClipboard *papan = QGuiApplication::clipboard())
        papan->setText(teksUntuk(p));
    snack::tampil(this, QStringLiteral("Teks reminder tim ") + namaTampil(p) +
                            QStringLiteral(" disalin \u2014 tempel di WhatsApp"));
}

void ReminderWaScreen::bukaWhatsapp(const Proyek &p)
{
    // Uses the text of this moment, which may be newer than the one on the card if the greeting
    // has just changed.
    const QUrl url = reminder_wa::tautanBagikan(teksUntuk(p));
    bool terbuka = false;
    try {
        // An empty opener, a refusal and an exception all end the same way: the message pointing
        // to "Salin" as the way around.
        terbuka = pembukaTautan() && pembukaTautan()(url);
    } catch (const std::exception &) {
        terbuka = false;
    }
    if (!terbuka)
        snack::tampil(this, QStringLiteral("WhatsApp tidak bisa dibuka \u2014 pakai tombol Salin lalu tempel manual."),
                      snack::Jenis::galat, 4000);
}

// Puts the placeholder at the caret, replacing a selection if there is one.
void ReminderWaScreen::sisipkan(const QString &placeholder)
{
    QTextCursor c = _bidang->textCursor();
    // After the text was set from code the caret stands at the start; a placeholder would land
    // before the whole message, so it goes to the end instead.
    if (!_pilihanSah) {
        c.movePosition(QTextCursor::End);
    }
    c.insertText(placeholder);
    // `textCursor` returned a copy; setting it back puts the visible caret behind the inserted
    // text, ready for more typing.
    _bidang->setTextCursor(c);
    _bidang->setFocus(Qt::OtherFocusReason);
    // Has to come last: inserting ran the change handler, which clears the flag when the field had
    // no focus, as after a click on a chip. The next chip then follows this one.
    _pilihanSah = true;
    // insertText changed the text: _ubahTemplat has run through textChanged.
}

// The cards are renewed along with the pill because a template may hold the greeting, day or date.
void ReminderWaScreen::perbaruiWaktu()
{
    _pil->setTeks(QStringLiteral("Sekarang: ") + salamWaktu(jam::sekarang()));
    _perbaruiTeks();
}

void ReminderWaScreen::_ubahTemplat()
{
    _perbaruiTeks();
    // Starting a running timer begins its wait again: edits at 0, 300 and 600 ms are stored once,
    // at 1100 ms.
    _tunda.start();
}

void ReminderWaScreen::_simpanSekarang()
{
    // Stops the wait, so an early save is not repeated by the timeout or by the destructor.
    _tunda.stop();
    reminder_wa::simpanTemplat(_session, _bidang->toPlainText());
}

// Changes the labels in place and builds no card, which keeps it cheap enough for each keystroke.
// With no cards yet, it just sets the button, which is enabled while the text differs from the
// default.
void ReminderWaScreen::_perbaruiTeks()
{
    _bawaan->setEnabled(_bidang->toPlainText() != reminder_wa::templatBawaan());
    for (const KartuProyek &k : std::as_const(_kartu))
        k.teks->setTeks(teksUntuk(k.proyek));
}

QCoro::Task<void> ReminderWaScreen::_muat()
{
    // Lives in the coroutine, not in the page, so it can still be asked after the page is gone.
    QPointer<ReminderWaScreen> hidup(this);
    QList<Proyek> daftar;
    try {
        // Inside the `try` because the call itself may throw as well as the wait.
        QCoro::Task<QList<Proyek>> t = _baca();
        daftar = co_await std::move(t);
    } catch (const std::exception &) {
        // A failed read shows as no project.
        daftar.clear();
    }
    // The page may have been closed during the read; from here on members are touched, so this
    // check must stay in front.
    if (!hidup)
        co_return;
    // Ordered without regard to case; projects of the same name keep the order in which they were
    // read.
    std::stable_sort(daftar.begin(), daftar.end(),
                     [](const Proyek &a, const Proyek &b) { return a.nama.toLower() < b.nama.toLower(); });
    // Setting it ends the loading state even when the list is empty: no value means still reading,
    // an empty list means no projects.
    _proyek = std::move(daftar);
    _daftar();
}

// Runs at the start, after the read and on each change of the search. It ends in one of four
// states: spinner, no projects, no match, or the grid of cards.
void ReminderWaScreen::_daftar()
{
    // Everything of the list is made again; the search field stays while there is one (it keeps
    // its text and focus).
    _kartu.clear();
    // Both lists hold plain pointers to widgets discarded below, so they are emptied first.
    _pengisi.clear();
    auto buang = [](QWidget *&w) {
        if (w) {
            // Hidden at once because `deleteLater` waits for the event loop; otherwise the old
            // widgets would take up room beside the new ones until then.
            w->hide();
            w->deleteLater();
            w = nullptr;
        }
    };
    buang(_panelMemuat);
    buang(_panelKosong);
    buang(_wadahKosong);
    // The label goes with its frame and the grid's layout with the grid, so for these two just the
    // pointer is cleared.
    _kosong = nullptr;
    buang(_grid);
    _tataGrid = nullptr;

    if (!_proyek) {
        auto *putar = new IndikatorPutar(32, 3);
        auto *tengah = new QWidget;
        tengah->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(tengah);
        h->setContentsMargins(0, 24, 0, 24);
        h->addWidget(putar, 0, Qt::AlignCenter);
        _panelMemuat = tengah;
        _panelMemuat->setObjectName(QStringLiteral("reminderWa.memuat"));
        _lapisDaftar->addWidget(_panelMemuat);
        return;
    }
    if (_proyek->isEmpty()) {
        _panelKosong = HalamanDaftar::rataKartu(new PesanLaporan(QStringLiteral("domain_disabled"),
                                                                 QStringLiteral("Belum ada proyek"),
                                                                 QStringLiteral("Akun ini belum punya akses proyek.")));
        _panelKosong->setObjectName(QStringLiteral("reminderWa.kosong"));
        _lapisDaftar->addWidget(_panelKosong);
        return;
    }

    // From four projects on, and made once: later runs find `_cari` set and leave it alone.
    if (_proyek->size() > 3 && !_cari) {
        QPointer<ReminderWaScreen> hidup(this);
        _cari = new KolomCari(QStringLiteral("reminderWa.cari"), QStringLiteral("Cari proyek"),
                              [hidup](const QString &teks) {
                                  if (!hidup)
                                      return;
                                  hidup->_kataCari = teks;
                                  // This rebuilds the list from inside the field's own callback,
                                  // which works because the field is not among the widgets
                                  // discarded.
                                  hidup->_daftar();
                              });
        // At the top, above whatever state the list already shows.
        _lapisDaftar->insertWidget(0, HalamanDaftar::rataKartu(_cari));
    }

    // Matched anywhere in the name, ignoring case and outer spaces: " GRIYA" finds "Griya Asri".
    // `_kataCari` keeps the text as typed for the message below.
    const QString kata = _kataCari.trimmed().toLower();
    QList<Proyek> tampil;
    for (const Proyek &p : std::as_const(*_proyek))
        if (kata.isEmpty() || p.nama.toLower().contains(kata))
            tampil.append(p);

    _kosong = new TeksTema({}, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0));
    _kosong->setObjectName(QStringLiteral("reminderWa.tidakAda"));
    _wadahKosong = HalamanDaftar::rataKartu(_kosong);
    // Added before the grid, so the note stands above the cards.
    _lapisDaftar->addWidget(_wadahKosong);
    if (tampil.isEmpty()) {
        _kosong->setTeks(QStringLiteral("Tidak ada proyek \"") + _kataCari + QStringLiteral("\"."));
        return;
    }
    if (tampil.size() > kBatasKartu)
        _kosong->setTeks(QStringLiteral("Menampilkan %1 dari %2 proyek \u2014 persempit dengan pencarian.")
                             .arg(kBatasKartu)
                             .arg(tampil.size()));
    else
        _kosong->hide();
    // Cut after the note was written, which needs the full number of matches.
    tampil = tampil.mid(0, kBatasKartu);

    _grid = new QWidget;
    _grid->setObjectName(QStringLiteral("reminderWa.grid"));
    _grid->setAttribute(Qt::WA_TranslucentBackground);
    _tataGrid = new TataKartu(_grid, kJarakKartu);
    QPointer<ReminderWaScreen> hidup(this);
    // Two projects per row: five make the rows 0-1, 2-3, and 4 with a filler.
    for (qsizetype i = 0; i < tampil.size(); i += 2) {
        QList<QWidget *> baris;
        for (qsizetype j = i; j < std::min(i + 2, tampil.size()); ++j) {
            // A copy, because the button callbacks keep the project after `tampil` is gone.
            const Proyek p = tampil.at(j);
            KartuProyek k;
            k.proyek = p;
            k.judul = namaTampil(p);
            QWidget *isi = panelTeks(&k.teks);
            k.teks->setTeks(teksUntuk(p));

            auto *aksi = new QWidget;
            aksi->setAttribute(Qt::WA_TranslucentBackground);
            auto *h = new QHBoxLayout(aksi);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(6);
            auto *kirim = new IkonBulat(QStringLiteral("send"), QStringLiteral("Buka di WhatsApp"), [hidup, p] {
                if (hidup)
                    hidup->bukaWhatsapp(p);
            });
            kirim->setObjectName(QStringLiteral("reminderWa.whatsapp"));
            h->addWidget(kirim);
            GayaTombol gSalin = GayaTombol::tonal();
            gSalin.tinggi = 36;
            gSalin.ukuranTeks = 13;
            gSalin.padding = 14;
            auto *salinTombol = new Tombol(
                QStringLiteral("Salin"),
                [hidup, p] {
                    if (hidup)
                        hidup->salin(p);
                },
                aksi, gSalin, QStringLiteral("content_copy"));
            salinTombol->setObjectName(QStringLiteral("reminderWa.salin"));
            h->addWidget(salinTombol);

            auto *kartu = new KartuLaporan(k.judul, isi, judulKapital(p.kota.trimmed()), aksi);
            kartu->setObjectName(QStringLiteral("reminderWa.kartu"));
            baris.append(kartu);
            // Stored once its label and title are set, as the list takes a copy of `k`.
            _kartu.append(k);
        }
        // A last card alone keeps the width of one column.
        if (baris.size() == 1 && tampil.size() > 1) {
            // A single match in all gets no filler beside it.
            auto *ruang = new QWidget;
            ruang->setAttribute(Qt::WA_TranslucentBackground);
            baris.append(ruang);
            _pengisi.append(ruang);
        }
        _tataGrid->tambahBaris(baris);
    }
    _lapisDaftar->addWidget(_grid);
    // Decided here as well as on resize: a new grid in an area whose width does not change gets no
    // resize event to set it.
    const bool satu = _isiDaftar->width() < kLebarDuaKolom;
    _tataGrid->setSempit(satu);
    for (QWidget *w : std::as_const(_pengisi))
        w->setVisible(!satu);
}

// Acts just when the width crosses the limit: from 950 to 920 nothing happens, from 920 to 880 the
// grid goes to one column and the filler is hidden.
void ReminderWaScreen::_tataKolom()
{
    if (!_tataGrid)
        return;
    const bool satu = _isiDaftar->width() < kLebarDuaKolom;
    if (_tataGrid->sempit() != satu) {
        _tataGrid->setSempit(satu);
        // A row's filler stands only beside a card.
        for (QWidget *w : std::as_const(_pengisi))
            w->setVisible(!satu);
        _grid->updateGeometry();
    }
}

bool ReminderWaScreen::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == _isiDaftar && e->type() == QEvent::Resize)
        _tataKolom();
    return QWidget::eventFilter(obj, e);
}

// A hide that comes from the window system, such as minimising, is spontaneous and left to the
// timer, which goes on running.
void ReminderWaScreen::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Another page over this one, or the page closing: what was typed is kept now.
    if (!e->spontaneous() && _tunda.isActive())
        _simpanSekarang();
}

// The columns are not set here but through the filter on `_isiDaftar`, whose width is the one that
// counts.
void ReminderWaScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _h->ukurUlang();
    _h->tata();
}

} // namespace lotwise
