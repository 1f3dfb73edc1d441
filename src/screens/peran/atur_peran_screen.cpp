/*
 * Runs the settings page where IT staff edit what each role may see and do. Edits go into a
 * working copy (`_salinan`) held beside the settings it was taken from (`_dasar`), and the server
 * sees nothing until `terapkan` has asked for confirmation and `_simpanKe` has compared `_dasar`
 * with the newest settings. Startup must run in order: the job title is checked, the settings are
 * loaded, the copy is taken, and then `_siap` opens the editing actions. `_bangun` rebuilds the
 * whole content, `_gantiEditor` swaps the editor of one role, and `_segarkan` redraws the parts
 * derived from the copy while leaving the text fields alone. Coroutines and handlers hold the page
 * through a QPointer, because it can be destroyed while they wait.
 */
#include "screens/peran/atur_peran_screen.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>

#include <QCoroSignal>
#include <exception>

#include "ikon.h"
#include "screens/peran/dialog_peran_tambahan.h"
#include "services/atur_peran.h"
#include "services/galat.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kartu.h"
#include "widgets/kerangka_halaman.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/lapisan_muat.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/saklar.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tata_kartu.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// Width of the role column's cards alone; `_bangun` adds the left and right shadow reach on top
// when it fixes the column's width.
constexpr int kLebarDaftar = 280;

// The colours a role's cards may take, in this order.
const QList<QRgb> &warnaPilihan()
{
    // Each value is 0xAARRGGBB with full alpha, so 0xFF181679 is opaque with red 0x18, green 0x16
    // and blue 0x79. The editor reads them with `QColor::fromRgba`, which takes the alpha byte as
    // well, so a new entry needs its leading FF to be visible.
    static const QList<QRgb> w = {0xFF181679, 0xFF2A27A6, 0xFF3D3AC2, 0xFF1B3A8F, 0xFF2B5F8F,
                                  0xFF1B6E75, 0xFF27503A, 0xFF6B3F8F, 0xFF8F3F5F, 0xFF9A6033};
    return w;
}

// Gives the role's position in `peran::daftar()`, or -1 for a role that is not in it. The list and
// the chips are drawn in that same order, so the editor's slide direction agrees with where the
// role stands on screen.
int indeksPeran(Peran p)
{
    return int(peran::daftar().indexOf(p));
}

QString atauStrip(const QString &t)
{
    return t.isEmpty() ? QStringLiteral("-") : t;
}

// Puts `baru` in place of what `wadah` held. The old content goes later, so that a control may
// ask for the rebuild from inside its own handler.
void gantiIsi(QWidget *wadah, QWidget *baru)
{
    // A null container is ignored, and `baru` then stays with the caller. The callers here pass a
    // container they have just made or have tested for null.
    if (!wadah)
        return;
    auto *tata = qobject_cast<QVBoxLayout *>(wadah->layout());
    if (!tata)
        tata = tumpuk(wadah);
    // `takeAt` hands over the layout item but not the widget inside it, so both are disposed of
    // separately. The widget is hidden at once because it lives on until the event loop runs, and
    // would otherwise be painted together with the new content.
    while (QLayoutItem *it = tata->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    tata->addWidget(baru);
}

// One round colour swatch: a ring and a white check mark while it is the role's colour.
class Swatch final : public KontrolKlik {
public:
    // The swatch does not store whether it is chosen: it asks `dipilih` at each paint. After a
    // colour change both the old and the new swatch therefore need an `update()`, which the
    // editor's click handler sends to all of them.
    Swatch(QColor warna, std::function<bool()> dipilih, std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _warna(warna)
        , _dipilih(std::move(dipilih))
        , _aksi(std::move(aksi))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 36);
        setToolTip(QStringLiteral("#") + AturPeran::teksWarna(_warna));
        setAttribute(Qt::WA_TranslucentBackground);
    }
    bool dipilih() const { return _dipilih && _dipilih(); }
    void klik()
    {
        if (_aksi)
            _aksi();
    }
    QSize sizeHint() const override { return {36, 36}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void diklik() override { klik(); }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // In the 36 px square the disc is 30 px wide, or 32 px while hovered. The ring below is a
        // 34 px circle drawn with a 2 px pen, so it covers radius 16 to 18: it leaves a 1 px gap
        // around the resting disc and just meets the hovered one.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(_warna);
        p.drawEllipse(hover() ? r.adjusted(-1, -1, 1, 1) : r);
        if (dipilih()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(t.teks, 2));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
            lukisIkonMaterial(p, r, QStringLiteral("check"), Qt::white, 18);
        }
    }

private:
    QColor _warna;
    std::function<bool()> _dipilih;
    std::function<void()> _aksi;
};

// One row of the role list: the role's colour square with its icon in white, its name and its
// counts; the selected row highlighted. Texts drawn as plain text.
class BarisPeran final : public KontrolKlik {
public:
    // The row keeps its own copy of the role and works out the summary once, here. It does not
    // follow later edits; `_segarkan` replaces the whole list instead.
    BarisPeran(const AturPeran &atur, bool dipilih, std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _atur(atur)
        , _ringkas(atur_peran::ringkasPeran(atur))
        , _dipilih(dipilih)
        , _aksi(std::move(aksi))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(60);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    bool dipilih() const { return _dipilih; }
    const QString &ringkas() const { return _ringkas; }
    QString label() const { return _atur.label; }
    void klik()
    {
        if (_aksi)
            _aksi();
    }

protected:
    void diklik() override { klik(); }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0, 2, 0, -2);
        if (_dipilih || hover()) {
            p.setPen(Qt::NoPen);
            p.setBrush(_dipilih ? t.aksenLembut : t.isian);
            p.drawRoundedRect(r, 14, 14);
        }
        // With the row 60 px high, `r` runs from 2 to 58 and its centre is at 30, so the colour
        // square spans 12 to 48 vertically and 10 to 46 horizontally.
        const QRectF kotak(10, r.center().y() - 18, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(_atur.warna);
        p.drawRoundedRect(kotak, 10, 10);
        lukisIkonMaterial(p, kotak, peran::ikon(_atur.peran), Qt::white, 19);
        const qreal x = kotak.right() + 12;
        // The text starts 12 px right of the square, at 58, and stops 10 px before the edge: a row
        // 260 px wide leaves 192 px. The lower bound of 0 keeps the width from going negative
        // while the row is still very narrow.
        const qreal w = std::max<qreal>(0, width() - x - 10);
        const QFont f1 = Tema::aktif().fontPx(14, 600);
        const QFont f2 = Tema::aktif().fontPx(12.5, 400);
        const QFontMetricsF m1(f1);
        const QFontMetricsF m2(f2);
        // The name, the 2 px gap and the summary are centred as one block, so the pair stays in
        // the middle whatever height the fonts turn out to have.
        const qreal y = r.center().y() - (m1.height() + 2 + m2.height()) / 2;
        p.setFont(f1);
        p.setPen(_dipilih ? t.aksenTeks : t.teks);
        p.drawText(QRectF(x, y, w, m1.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   m1.elidedText(_atur.label, Qt::ElideRight, w));
        p.setFont(f2);
        p.setPen(t.teksSekunder);
        p.drawText(QRectF(x, y + m1.height() + 2, w, m2.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m2.elidedText(_ringkas, Qt::ElideRight, w));
    }

private:
    AturPeran _atur;
    QString _ringkas;
    bool _dipilih;
    std::function<void()> _aksi;
};

// The editor of one role. It owns the texts its fields edit, and lets its children go first,
// so that no field outlives its text.
class EditorPeran final : public QWidget {
public:
    using QWidget::QWidget;
    // C++ destroys the members of this class before the QWidget base deletes its children. Without
    // this loop the fields would still be alive while the texts they edit were already gone.
    ~EditorPeran() override
    {
        const QList<QWidget *> anak = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : anak)
            delete w;
    }
    TeksIsian label;
    TeksIsian ruang;
    TeksIsian judulTugas;
    // A deque keeps references to existing elements valid when more are added at the end. A list
    // that moves its elements as it grows would leave the fields created earlier pointing at old
    // memory.
    std::deque<TeksIsian> tugas; // stable addresses
    // QPointers, because widgets can go while the editor lives on; code that walks these lists has
    // to test each entry for null.
    QList<QPointer<Saklar>> saklar;
    QList<QPointer<QWidget>> fieldTugas;
    QList<QPointer<Swatch>> swatch;
};

// The "Belum diterapkan" pill, fading in and out over the small duration.
class PilBelum final : public QWidget {
public:
    explicit PilBelum(QWidget *parent)
        : QWidget(parent)
        , _efek(new EfekGerak(this))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(0, 0, 0, 0);
        pil = new Pill(QStringLiteral("Belum diterapkan"), WarnaTema(&Tok::peringatan), this);
        pil->setObjectName(QStringLiteral("atur.belum"));
        h->addWidget(pil);
        setGraphicsEffect(_efek);
        _anim.setDuration(motion::kDurasiKecilMs);
        QObject::connect(&_anim, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant &v) { _efek->setOpasitas(v.toReal()); });
        _efek->setOpasitas(0);
        // The pill keeps its place in the heading even at opacity 0, so it lets mouse events pass
        // through and cannot swallow a click while it is invisible.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Moves the pill towards shown or hidden. A change of direction in the middle of a fade starts
    // from the opacity reached so far: turned off at 0.4 while fading in, it runs from 0.4 down to
    // 0 without a jump.
    void setTampil(bool tampil, bool animasi)
    {
        // `_segarkanJudul` calls this on each edit, so a repeated request for the same state must
        // not restart a fade that is already running; otherwise quick typing would keep holding it
        // back.
        if (tampil == _tampil && (_anim.state() == QAbstractAnimation::Running || !animasi))
            return;
        _tampil = tampil;
        // The property holds the state being aimed at, not the opacity, so it is already right
        // while the fade is still under way.
        pil->setProperty("tampil", tampil);
        _anim.stop();
        if (!animasi) {
            _efek->setOpasitas(tampil ? 1 : 0);
            return;
        }
        _anim.setStartValue(_efek->opasitas());
        _anim.setEndValue(tampil ? 1.0 : 0.0);
        _anim.start();
    }
    bool tampil() const { return _tampil; }
    Pill *pil = nullptr;

private:
    EfekGerak *_efek;
    QVariantAnimation _anim;
    bool _tampil = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------

AturPeranScreen::BukaTambahan &AturPeranScreen::pembukaTambahan()
{
    // The opener is a function-local static returned by reference, so assigning to the result
    // replaces the dialog for each later call of `ubahTambahan`. The default opens
    // `DialogPeranTambahan`.
    static BukaTambahan f = [](QWidget *k, PengaturanPeran s, DataKaryawan *d, std::optional<PeranTambahan> l) {
        return DialogPeranTambahan::buka(k, std::move(s), d, std::move(l));
    };
    return f;
}

// Builds the page inside its shell frame and lets the frame ask the page before the user leaves
// it.
KontenShell *AturPeranScreen::halaman(const UserSession &session, std::shared_ptr<KaveraApi> api)
{
    auto *layar = new AturPeranScreen(session, std::move(api));
    auto *bingkai = new KontenShell(Hal::atur, layar);
    QPointer<AturPeranScreen> hidup(layar);
    // The frame may still hold this callback after the page is gone, hence the QPointer. A
    // destroyed page has nothing left to protect, so leaving is then allowed.
    bingkai->setBolehPindah([hidup]() -> QCoro::Task<bool> {
        if (!hidup)
            co_return true;
        QCoro::Task<bool> t = hidup->bolehPindah();
        const bool boleh = co_await std::move(t);
        co_return boleh;
    });
    return bingkai;
}

// The first `_bangun` runs while `_siap` is still false and so shows the spinner. `_mulai` then
// carries on by itself: a QCoro task starts at once and keeps running although its return value is
// dropped here.
AturPeranScreen::AturPeranScreen(UserSession session, std::shared_ptr<KaveraApi> api, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::move(api))
    , _data(new DataKaryawan(this))
{
    setObjectName(QStringLiteral("aturPeranScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    _gulir = new QScrollArea(this);
    _gulir->setObjectName(QStringLiteral("atur.gulir"));
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setVerticalScrollBar(new BilahGulir);
    _gulir->viewport()->setAutoFillBackground(false);
    tata->addWidget(_gulir);

    QPointer<AturPeranScreen> hidup(this);
    // The heading reads the active settings whenever they change (another machine saved); the
    // working copy stays as it is.
    _pantauAktif = PengaturanPeranStore::aktif.addNotifier([hidup] {
        // The notifier can fire while the store is still in the middle of changing its value, so
        // the heading is refreshed on the next turn of the event loop. The page is checked both
        // when the change arrives and when the timer fires, since it may go in between.
        if (hidup)
            QTimer::singleShot(0, hidup, [hidup] {
                if (hidup)
                    hidup->_segarkanJudul();
            });
    });
    // A change in the employee data affects the job title picker and the list of titles without a
    // role, so the derived parts are all redrawn.
    connect(_data, &DataKaryawan::berubah, this, [hidup] {
        if (hidup)
            hidup->_segarkan();
    });
    _sempit = Layar::sempit(this);
    _bangun();
    _mulai();
}

// `takeWidget` gives up the scroll area's ownership, so the content has to be deleted by hand.
// Left to the QWidget base, it would be destroyed only after the members its handlers read.
AturPeranScreen::~AturPeranScreen()
{
    // The content goes before the page's members.
    if (_gulir)
        delete _gulir->takeWidget();
}

// Checks the right to open the page, makes sure the settings have been loaded, takes the working
// copy and opens the page for editing. After each wait that is followed by the use of a member,
// the page is checked first.
QCoro::Task<void> AturPeranScreen::_mulai()
{
    QPointer<AturPeranScreen> hidup(this);
    // A copy kept in the coroutine's own frame. The load further down can start after the page has
    // gone, because the wait before it is not followed by a check, so it must not read `_session`.
    const UserSession s = _session;
    QCoro::Task<QString> jabatan = InfoAkun::jabatan(s);
    const QString judul = co_await std::move(jabatan);
    if (!hidup)
        co_return;
    // Without the right, `_siap` stays false for the life of the page. `terapkan`, `muatUlang` and
    // `ubahTambahan` then return at once, and `_bangun` shows just the lock card.
    if (!peran::bolehAturPeran(judul)) {
        _tertutup = true;
        _bangun();
        co_return;
    }
    // The working copy is taken from the server's settings: the load under way, else a new one.
    // A copy of the cached or built-in settings would write them over the company's roles.
    if (PengaturanPeranStore::sedangMuat()) {
        QCoro::Task<void> t = PengaturanPeranStore::tungguMuat();
        co_await std::move(t);
    }
    if (!PengaturanPeranStore::aktifDariServer()) {
        QCoro::Task<void> t = PengaturanPeranStore::muat(s);
        co_await std::move(t);
    }
    if (!hidup)
        co_return;
    // If the load did not succeed, the copy comes from whatever the store holds. The heading then
    // shows its warning line, and `_simpanKe` refuses to write until the server has answered.
    _ambilSalinan();
    _siap = true;
    _bangun();
    muatKaryawan();
}

void AturPeranScreen::muatKaryawan()
{
    _muatKaryawan();
}

// Fetches the employees that the job titles and their counts come from. Success and failure both
// end in `_data`, where the builders read the state.
QCoro::Task<void> AturPeranScreen::_muatKaryawan()
{
    if (_memuatKaryawan)
        co_return; // one fetch at a time
    QPointer<AturPeranScreen> hidup(this);
    QPointer<DataKaryawan> sumber(_data);
    _memuatKaryawan = true;
    _data->setMemuat();
    // Uses the client handed to the page, or makes one from the session. The local shared pointer
    // keeps that client alive through the wait even if the page is closed meanwhile.
    std::shared_ptr<KaveraApi> api = _api ? _api : std::make_shared<KaveraApi>(_session);
    QList<Baris> rows;
    std::optional<QString> galat;
    // The error is only turned into text here. It is stored further down, once it is known that
    // the page and its data still exist.
    try {
        QCoro::Task<QList<Baris>> t = api->fetchKaryawan();
        rows = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    if (!hidup || !sumber)
        co_return;
    // Cleared before the result is published, so that a retry started in reaction to it is not
    // refused as a second fetch.
    _memuatKaryawan = false;
    if (galat)
        sumber->setGagal(*galat);
    else
        sumber->setSiap(rows);
}

// Sets the baseline and the working copy to the same settings. `_dasar` must stay untouched while
// the user edits, because `_simpanKe` uses it to detect that somebody else has saved.
void AturPeranScreen::_ambilSalinan()
{
    _dasar = PengaturanPeranStore::aktif.value();
    _salinan = _dasar;
}

// The usual way to change the copy: store, mark as changed, redraw. The flag is set without
// comparing, so typing a name and then restoring the old one still counts as a change until the
// settings are saved or reloaded.
void AturPeranScreen::_setSalinan(PengaturanPeran baru)
{
    _salinan = std::move(baru);
    _dirty = true;
    _segarkan();
}

// ---- actions ---------------------------------------------------------------------------------

void AturPeranScreen::pilihPeran(Peran p)
{
    // Choosing the current role again does nothing, so the editor stays as it is and the field
    // being typed in keeps its cursor.
    if (p == _dipilih)
        return;
    _dipilih = p;
    _gantiEditor();
}

void AturPeranScreen::ubahPeran(const AturPeran &atur)
{
    _setSalinan(_salinan.ganti(atur));
}

void AturPeranScreen::tambahJabatan(const QString &jabatan)
{
    if (jabatan.isEmpty())
        return;
    // The title goes through the settings as a whole, not just into this role's list, because the
    // picker also offers titles that belong to another role at the moment.
    _setSalinan(atur_peran::tambahJabatan(_salinan, _dipilih, jabatan));
}

void AturPeranScreen::hapusJabatan(const QString &jabatan)
{
    const AturPeran a = _salinan.untuk(_dipilih);
    QStringList daftar = a.jabatan;
    const qsizetype i = daftar.indexOf(jabatan);
    // A title that is not in the role leaves the copy alone and does not mark it as changed.
    if (i < 0)
        return;
    daftar.removeAt(i);
    ubahPeran(a.ubah({.jabatan = daftar}));
}

void AturPeranScreen::setMenu(Hal h, bool nyala)
{
    // The home page cannot be switched. The editor leaves it out of its list, and this check keeps
    // the rule for other callers too.
    if (h == Hal::beranda)
        return;
    const AturPeran a = _salinan.untuk(_dipilih);
    ubahPeran(a.ubah({.menu = atur_peran::menuDengan(a.menu, h, nyala)}));
}

void AturPeranScreen::kembalikanBawaan()
{
    // Does not use `_setSalinan`, because the text fields hold the old texts and a redraw leaves
    // them alone. Raising `_reset` changes the editor's key, for a role key k from "k#0" to "k#1",
    // so the same role counts as new content for the switcher.
    _salinan = atur_peran::kembalikanBawaan(_salinan, _dipilih);
    _dirty = true;
    ++_reset;
    _gantiEditor();
}

// `_dipilih` must already hold the new role, because the editor, its key and its index are all
// read from it. The final `_segarkan` also moves the highlight in the role list or the chips.
void AturPeranScreen::_gantiEditor()
{
    // The editor slides in from the side of the role's place in the list.
    if (!_editor) {
        _bangun();
        return;
    }
    _editor->setAnak(_bangunEditor(), peran::kunci(_dipilih) + u'#' + QString::number(_reset), indeksPeran(_dipilih));
    _segarkan();
}

// Removing uses the same call as storing: the person's entry is set to one that has only the id
// filled in.
void AturPeranScreen::hapusTambahan(const QString &idKaryawan)
{
    _setSalinan(_salinan.aturTambahan(PeranTambahan{idKaryawan, {}, {}, {}}));
}

// Opens the dialog for an existing entry, or for a new person when `lama` is empty, and stores
// what it returns. A cancelled dialog and a result without an id both leave the copy unchanged.
QCoro::Task<void> AturPeranScreen::ubahTambahan(std::optional<PeranTambahan> lama)
{
    if (!_siap)
        co_return;
    QPointer<AturPeranScreen> hidup(this);
    QCoro::Task<std::optional<PeranTambahan>> t = pembukaTambahan()(this, _salinan, _data, std::move(lama));
    const std::optional<PeranTambahan> hasil = co_await std::move(t);
    if (!hidup || !hasil || hasil->id.isEmpty())
        co_return;
    // Applied to the copy as it is now, not to the one handed to the dialog, so changes made while
    // it was open are kept.
    _setSalinan(_salinan.aturTambahan(*hasil));
}

// Takes its arguments by value and touches no member, so a save that has started runs to its end
// even when the page is closed in the meantime.
QCoro::Task<BookingResult> AturPeranScreen::_simpanKe(UserSession session, PengaturanPeran salinan,
                                                      PengaturanPeran dasar)
{
    // The newest settings first: another administrator's save, or a receipt pattern saved on
    // its own page meanwhile, must not be undone by this copy.
    QCoro::Task<void> segar = PengaturanPeranStore::muat(session);
    co_await std::move(segar);
    // Without a server answer the comparison below would run against a cached copy and could miss
    // another person's save, so the attempt ends here with a message.
    if (!PengaturanPeranStore::aktifDariServer())
        co_return BookingResult{false, QStringLiteral("Pengaturan terbaru tidak dapat dimuat dari server pengaturan. "
                                                      "Perubahan belum diterapkan, coba lagi.")};
    const PengaturanPeran terbaru = PengaturanPeranStore::aktif.value();
    // A message means that the settings have moved on since `_dasar` was taken. Nothing is sent
    // then, and the user's edits stay in the page.
    if (const std::optional<QString> pesan = atur_peran::sudahDiubah(dasar, terbaru))
        co_return BookingResult{false, *pesan};
    // The document is made from both the edited copy and the newest settings, so parts that this
    // page does not edit can be taken from the latter.
    QCoro::Task<BookingResult> t = PengaturanPeranStore::simpan(session, atur_peran::dokumenSimpan(salinan, terbaru));
    const BookingResult r = co_await std::move(t);
    co_return r;
}

// Asks for confirmation, saves, and brings the page in line with the result. It does nothing
// before the copy exists, without changes, or while another save is running.
QCoro::Task<void> AturPeranScreen::terapkan()
{
    if (!_siap || !_dirty || _menyimpan)
        co_return;
    QPointer<AturPeranScreen> hidup(this);
    QCoro::Task<bool> tanya =
        tanyaYa(this, {.nama = QStringLiteral("atur.konfirmasi"),
                       .judul = QStringLiteral("Terapkan ke semua perangkat?"),
                       .teks = QStringLiteral("Pengaturan peran ") + _session.company +
                               QStringLiteral(" akan berlaku untuk semua pengguna aplikasi begitu aplikasi mereka "
                                              "dibuka atau dimuat ulang."),
                       .tidak = QStringLiteral("Batal"),
                       .ya = QStringLiteral("Iya, Terapkan")});
    const bool ya = co_await std::move(tanya);
    // The conditions are tested again after the question: the page may have closed, and another
    // call may have been confirmed and started its save while this dialog was open.
    if (!ya || !hidup || _menyimpan)
        co_return;
    _menyimpan = true;
    _segarkanJudul();
    // A snapshot of what is sent. The fields stay usable during the save, and comparing with it
    // afterwards shows whether the user went on editing.
    const PengaturanPeran dikirim = _salinan;
    // The result is shared because two coroutines can wait for it: this one and `bolehPindah`.
    // Each takes its own copy of the handle before waiting, so clearing the member afterwards does
    // not pull it away.
    _simpanBerjalan = HasilBersama<BookingResult>(_simpanKe(_session, dikirim, _dasar));
    const HasilBersama<BookingResult> h = _simpanBerjalan;
    const BookingResult r = co_await h;
    if (!hidup)
        co_return;
    _menyimpan = false;
    _simpanBerjalan = {};
    // Nothing was edited during the save, so the page goes back to an unchanged state based on the
    // stored settings. On failure neither the copy nor `_dirty` is touched, and the user can try
    // again.
    if (r.ok && _salinan.sama(dikirim)) {
        _dirty = false;
        _ambilSalinan();
        _bangun();
    } else if (r.ok) {
        // Edited while the save was under way: those edits stay, over the settings just saved.
        _dasar = PengaturanPeranStore::aktif.value();
        // `_dirty` stays set for the newer edits. The baseline moves to what was just stored and
        // the copy takes over its change stamps, so that the next save is compared with this one
        // and not with the older state.
        _salinan.diubah = _dasar.diubah;
        _salinan.oleh = _dasar.oleh;
        _segarkan();
    } else {
        _segarkanJudul();
    }
    snack::tampil(this, r.pesan, r.ok ? snack::Jenis::biasa : snack::Jenis::galat);
    emit tersimpan(r.ok, r.pesan);
    // Sent last, when `_menyimpan` is already false: `bolehPindah` may be waiting for this signal
    // and goes on to read `_dirty`.
    emit selesaiSimpan();
}

// Drops the working copy and starts again from a fresh load, asking first when there are changes.
// It is refused while a save is running, since both would replace the baseline.
QCoro::Task<void> AturPeranScreen::muatUlang()
{
    if (!_siap || _menyimpan)
        co_return;
    QPointer<AturPeranScreen> hidup(this);
    if (_dirty) {
        QCoro::Task<bool> t = tanyaYa(this, {.nama = QStringLiteral("atur.buangMuat"),
                                             .judul = QStringLiteral("Buang perubahan?"),
                                             .teks = QStringLiteral("Perubahan pengaturan peran belum diterapkan."),
                                             .tidak = QStringLiteral("Tetap di sini"),
                                             .ya = QStringLiteral("Buang"),
                                             .bahaya = true});
        const bool buang = co_await std::move(t);
        if (!buang || !hidup)
            co_return;
    }
    QCoro::Task<void> t = PengaturanPeranStore::muat(_session);
    co_await std::move(t);
    // A save may have been started during the load. It owns the copy and the baseline until it
    // ends, so this reload gives way.
    if (!hidup || _menyimpan)
        co_return;
    _ambilSalinan();
    _dirty = false;
    ++_reset;
    _bangun();
}

// Answers whether the page may be left. A running save is waited for first: if it succeeds with no
// further edits, `_dirty` is false and no question follows; if it fails, the user is asked whether
// to drop the changes.
QCoro::Task<bool> AturPeranScreen::bolehPindah()
{
    QPointer<AturPeranScreen> hidup(this);
    // A save under way ends first: leaving does not drop it half-way, nor leave over it.
    if (_simpanBerjalan.sah()) {
        const HasilBersama<BookingResult> h = _simpanBerjalan;
        co_await h;
        // its page's own continuation runs after this one: let it take the answer
        QCoro::Task<void> jeda = [](QPointer<AturPeranScreen> p) -> QCoro::Task<void> {
            // The page pointer is passed as a parameter and not captured, because parameters are
            // copied into the coroutine's frame while captures live in the lambda object, a
            // temporary that is gone after the call. The loop tests the flag before it waits, so a
            // signal that has already been sent causes no endless wait.
            while (p && p->_menyimpan) {
                auto tunggu = qCoro(p.data(), &AturPeranScreen::selesaiSimpan);
                co_await tunggu;
            }
        }(hidup);
        co_await std::move(jeda);
    }
    if (!hidup || !_dirty)
        co_return true;
    QCoro::Task<bool> t = tanyaYa(this, {.nama = QStringLiteral("atur.buang"),
                                         .judul = QStringLiteral("Buang perubahan?"),
                                         .teks = QStringLiteral("Perubahan pengaturan peran belum diterapkan."),
                                         .tidak = QStringLiteral("Tetap di sini"),
                                         .ya = QStringLiteral("Buang"),
                                         .bahaya = true});
    const bool buang = co_await std::move(t);
    // If the page was destroyed while the question was open, leaving is allowed whatever the
    // answer was.
    co_return buang || !hidup;
}

// ---- building --------------------------------------------------------------------------------

void AturPeranScreen::_jadwalkan()
{
    // Many resize events arrive while a window is dragged, and they all end in a single rebuild.
    // Waiting for the event loop also keeps the content from being replaced inside the resize
    // handler.
    if (_terjadwal)
        return;
    _terjadwal = true;
    QPointer<AturPeranScreen> hidup(this);
    QTimer::singleShot(0, this, [hidup] {
        if (!hidup)
            return;
        // Reset before the rebuild, so that a resize caused by the rebuild itself can schedule
        // another one.
        hidup->_terjadwal = false;
        hidup->_bangun();
    });
}

// Like the other builders here, it returns a widget without a parent; the layout or panel it is
// put into takes ownership.
QWidget *AturPeranScreen::_tertutupKartu()
{
    auto *kartu = new Kartu;
    kartu->setObjectName(QStringLiteral("atur.tertutup"));
    kartu->setMaximumWidth(480);
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(32, 32, 32, 32);
    v->setSpacing(10);
    v->addWidget(new IkonLabel(QStringLiteral("lock"), 40, &Tok::teksSekunder, kartu), 0, Qt::AlignHCenter);
    auto *judul =
        new TeksTema(QStringLiteral("Khusus IT"), GayaTeksTema::dengan(20, 700, &Tok::teks, 1, Qt::AlignCenter), kartu);
    judul->setObjectName(QStringLiteral("atur.tertutup.judul"));
    v->addWidget(judul);
    v->addWidget(new TeksTema(QStringLiteral("Pengaturan peran hanya bisa dibuka oleh karyawan berjabatan IT."),
                              GayaTeksTema::dengan(14, 400, &Tok::teksSekunder, 0, Qt::AlignCenter), kartu));
    return kartu;
}

// Creates the heading and stores pointers to its changing parts. The status line starts empty and
// the button's state is not set here, so `_segarkanJudul` has to run afterwards, as `_bangun` does
// at its end.
QWidget *AturPeranScreen::_bangunJudul()
{
    QPointer<AturPeranScreen> hidup(this);
    auto *ket = wadah(nullptr);
    auto *kv = tumpuk(ket, 4);
    _barisJudul = new TeksTema(QString(), GayaTeksTema::dengan(14, 400, &Tok::teksSekunder, 0), ket);
    _barisJudul->setObjectName(QStringLiteral("atur.baris"));
    kv->addWidget(_barisJudul);
    _catatanCadangan =
        new TeksTema(QStringLiteral("Server pengaturan belum menjawab: yang tampil salinan di perangkat ini. Simpan "
                                    "akan memeriksa pengaturan terbaru lebih dulu."),
                     GayaTeksTema::dengan(12.5, 500, &Tok::peringatan, 0), ket);
    _catatanCadangan->setObjectName(QStringLiteral("atur.cadangan"));
    kv->addWidget(_catatanCadangan);

    auto *belum = new PilBelum(nullptr);
    _munculBelum = belum;
    _pilBelum = belum->pil;
    _tombolTerapkan = new Tombol(
        QStringLiteral("Simpan & Terapkan"),
        [hidup] {
            if (hidup)
                hidup->terapkan();
        },
        nullptr, GayaTombol::bawaan(), QStringLiteral("cloud_upload"));
    _tombolTerapkan->setObjectName(QStringLiteral("atur.terapkan"));
    const TombolMuatUlang mu = buatMuatUlang(
        [hidup] {
            if (hidup)
                hidup->muatUlang();
        },
        false);
    // `buatMuatUlang` returns both an icon and a full button. The one that suits the width goes
    // into the heading; the other has no parent and would stay behind if it were not deleted.
    QWidget *muat = _sempit ? static_cast<QWidget *>(mu.ikon) : static_cast<QWidget *>(mu.tombol);
    (_sempit ? static_cast<QWidget *>(mu.tombol) : static_cast<QWidget *>(mu.ikon))->deleteLater();
    auto *judul = new JudulHalaman(QStringLiteral("Pengaturan Peran"), {}, ket, {belum, muat, _tombolTerapkan});
    judul->setObjectName(QStringLiteral("atur.judul"));
    return judul;
}

// Can run at a time when the heading does not exist, for example behind the spinner or the lock
// card, which is why each pointer is tested.
void AturPeranScreen::_segarkanJudul()
{
    // Describes the active settings, not the working copy, so it shows what is in force now even
    // when the page holds unsaved changes.
    if (_barisJudul)
        _barisJudul->setTeks(atur_peran::barisJudul(PengaturanPeranStore::aktif.value(), _session.company));
    if (_catatanCadangan)
        _catatanCadangan->setVisible(!PengaturanPeranStore::aktifDariServer());
    // The cast needs no type check, because `_munculBelum` is set in one place, `_bangunJudul`,
    // and there to a `PilBelum`.
    if (auto *b = static_cast<PilBelum *>(_munculBelum.data()))
        b->setTampil(_dirty, true);
    if (_tombolTerapkan) {
        _tombolTerapkan->setLabel(_menyimpan ? QStringLiteral("Menyimpan…") : QStringLiteral("Simpan & Terapkan"));
        _tombolTerapkan->setSibuk(_menyimpan);
        _tombolTerapkan->setEnabled(_dirty && !_menyimpan);
    }
}

// The role list for wide windows. Names and counts come from the working copy, so an unsaved new
// name shows here while it is being typed.
QWidget *AturPeranScreen::_bangunDaftarPeran()
{
    QPointer<AturPeranScreen> hidup(this);
    auto *kartu = new Kartu;
    kartu->setObjectName(QStringLiteral("atur.daftarPeran"));
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(2);
    for (Peran p : peran::daftar()) {
        auto *b = new BarisPeran(
            _salinan.untuk(p), p == _dipilih,
            [hidup, p] {
                if (hidup)
                    hidup->pilihPeran(p);
            },
            kartu);
        b->setObjectName(QStringLiteral("atur.peran.") + peran::kunci(p));
        v->addWidget(b);
    }
    return kartu;
}

// The narrow form of the role list. It stands in the same container as the wide one, so
// `_segarkan` picks one of the two by `_sempit`.
QWidget *AturPeranScreen::_bangunChipPeran()
{
    QPointer<AturPeranScreen> hidup(this);
    auto *w = wadah(nullptr);
    w->setObjectName(QStringLiteral("atur.chipPeran"));
    auto *t = new TataBungkus(w, 8);
    for (Peran p : peran::daftar()) {
        auto *c = new ChipPil(
            _salinan.untuk(p).label, p == _dipilih,
            [hidup, p] {
                if (hidup)
                    hidup->pilihPeran(p);
            },
            std::nullopt, peran::ikon(p), false, w);
        c->setObjectName(QStringLiteral("atur.chip.") + peran::kunci(p));
        t->addWidget(c);
    }
    return w;
}

// Shows the role's job titles and the control for adding one. While the employees load, or when no
// title is left to add, the picker stays visible but has no tap action and its texts tell why;
// after a failure a retry button takes its place.
QWidget *AturPeranScreen::_bangunJabatan()
{
    QPointer<AturPeranScreen> hidup(this);
    const AturPeran a = _salinan.untuk(_dipilih);
    auto *w = wadah(nullptr);
    auto *v = tumpuk(w, 12);
    auto *chip = wadah(w);
    auto *tc = new TataBungkus(chip, 8);
    if (a.jabatan.isEmpty()) {
        auto *kosong =
            new TeksTema(QStringLiteral("Belum ada jabatan."), GayaTeksTema::dengan(13.5, 400, &Tok::teksRedup), chip);
        kosong->setObjectName(QStringLiteral("atur.jabatan.kosong"));
        tc->addWidget(kosong);
    }
    for (const QString &j : a.jabatan) {
        auto *c = new ChipPil(j, false, {}, std::nullopt, {}, false, chip);
        c->setObjectName(QStringLiteral("atur.jabatan.chip"));
        // Deleting works on the title text and not on a position, so it still hits the right entry
        // if the list has changed since the chip was drawn.
        c->setAksiHapus([hidup, j] {
            if (hidup)
                hidup->hapusJabatan(j);
        });
        tc->addWidget(c);
    }
    v->addWidget(chip);

    const DataKaryawan::Keadaan k = _data->keadaan();
    if (k == DataKaryawan::Keadaan::gagal) {
        auto *baris = wadah(w);
        auto *h = new QHBoxLayout(baris);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto *galat = new TeksTema(QStringLiteral("Jabatan dari Kavera gagal dimuat: ") + _data->galat(),
                                   GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0), baris);
        galat->setObjectName(QStringLiteral("atur.jabatan.galat"));
        h->addWidget(galat, 1);
        auto *coba = new Tombol(
            QStringLiteral("Coba lagi"),
            [hidup] {
                if (hidup)
                    hidup->muatKaryawan();
            },
            baris, GayaTombol::tonal(), QStringLiteral("refresh"));
        coba->setObjectName(QStringLiteral("atur.jabatan.cobaLagi"));
        h->addWidget(coba);
        v->addWidget(baris);
    } else {
        const bool siap = k == DataKaryawan::Keadaan::siap;
        const QList<atur_peran::PilihanJabatan> pilihan =
            siap ? atur_peran::pilihanJabatan(_salinan, _dipilih, _data->jabatan())
                 : QList<atur_peran::PilihanJabatan>();
        PickerField::OnTap ketuk;
        if (siap && !pilihan.isEmpty())
            ketuk = [hidup, w]() -> QCoro::Task<void> {
                if (!hidup)
                    co_return;
                // The choices are worked out again at the tap, from the copy and the employee data
                // as they are then.
                const QList<atur_peran::PilihanJabatan> daftar =
                    atur_peran::pilihanJabatan(hidup->_salinan, hidup->_dipilih, hidup->_data->jabatan());
                QList<EntriMenu> entri;
                // The menu id is the bare title that `tambahJabatan` receives; the rest is for the
                // reader. A title held by 3 people that belongs to role X now is shown as "title
                // ·  3 orang  ·  sekarang: X".
                for (const atur_peran::PilihanJabatan &p : daftar)
                    entri.append(EntriMenu::item(p.jabatan.jabatan, p.jabatan.jabatan + QStringLiteral("  ·  ") +
                                                                        QString::number(p.jabatan.jumlah) +
                                                                        QStringLiteral(" orang  ·  sekarang: ") +
                                                                        hidup->_salinan.untuk(p.sekarang).label));
                // The picker is looked up by name because it is created after this lambda. The raw
                // pointer `w` holds good, since the lambda belongs to the picker, which is a child
                // of `w`.
                auto *field = w->findChild<PickerField *>(QStringLiteral("atur.tambahJabatan"));
                MenuPil::Opsi o;
                o.lebarMaks = 460;
                bukaMenuIsian(
                    field ? static_cast<QWidget *>(field) : w, entri,
                    [hidup](const QString &j) {
                        if (hidup)
                            hidup->tambahJabatan(j);
                    },
                    o);
            };
        auto *f = new PickerField(
            siap ? QStringLiteral("Tambah jabatan") : QStringLiteral("Memuat jabatan dari Kavera…"), std::nullopt,
            siap && pilihan.isEmpty() ? QStringLiteral("Semua jabatan Kavera sudah di peran ini")
                                      : QStringLiteral("Pilih jabatan dari Kavera"),
            QStringLiteral("badge"), std::move(ketuk), {}, w);
        f->setObjectName(QStringLiteral("atur.tambahJabatan"));
        v->addWidget(f);
    }
    return w;
}

// Lists the job titles from the employee data that have no role of their own, or shows that the
// data is loading or has failed. It is computed from the working copy, so a title given to a role
// leaves this card before anything is saved.
QWidget *AturPeranScreen::_bangunJabatanUmum()
{
    QPointer<AturPeranScreen> hidup(this);
    auto *w = wadah(nullptr);
    auto *v = tumpuk(w, 10);
    const DataKaryawan::Keadaan k = _data->keadaan();
    if (k == DataKaryawan::Keadaan::memuat) {
        auto *t = new TeksTema(QStringLiteral("Memuat jabatan dari Kavera…"),
                               GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), w);
        t->setObjectName(QStringLiteral("atur.umum.teks"));
        v->addWidget(t);
    } else if (k == DataKaryawan::Keadaan::gagal) {
        auto *t = new TeksTema(QStringLiteral("Jabatan dari Kavera gagal dimuat: ") + _data->galat(),
                               GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0), w);
        t->setObjectName(QStringLiteral("atur.umum.teks"));
        v->addWidget(t);
        auto *coba = new Tombol(
            QStringLiteral("Coba lagi"),
            [hidup] {
                if (hidup)
                    hidup->muatKaryawan();
            },
            w, GayaTombol::tonal(), QStringLiteral("refresh"));
        coba->setObjectName(QStringLiteral("atur.umum.cobaLagi"));
        v->addWidget(coba, 0, Qt::AlignLeft);
    } else {
        const QList<JabatanKavera> umum = atur_peran::jabatanUmum(_salinan, _data->jabatan());
        auto *t = new TeksTema(umum.isEmpty() ? QStringLiteral("Semua jabatan sudah punya peran.")
                                              : QStringLiteral("Jabatan berikut hanya bisa melihat Data Booking. "
                                                               "Tambahkan ke peran bila perlu."),
                               GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), w);
        t->setObjectName(QStringLiteral("atur.umum.teks"));
        v->addWidget(t);
        if (!umum.isEmpty()) {
            auto *pil = wadah(w);
            auto *tp = new TataBungkus(pil, 6);
            for (const JabatanKavera &j : umum) {
                auto *p = new Pill(j.jabatan + QStringLiteral(" · ") + QString::number(j.jumlah), std::nullopt, pil);
                p->setObjectName(QStringLiteral("atur.umum.pil"));
                tp->addWidget(p);
            }
            v->addWidget(pil);
        }
    }
    auto *panel = new Panel(IsiPanel{
        .judul = QStringLiteral("Jabatan → Umum"), .subjudul = {}, .ikon = QStringLiteral("group_off"), .anak = {w}});
    panel->setObjectName(QStringLiteral("atur.umum"));
    return panel;
}

// One row for each person with extra roles: the main role that follows from the job title, then
// each extra role in its own colour.
QWidget *AturPeranScreen::_bangunPerOrang()
{
    QPointer<AturPeranScreen> hidup(this);
    auto *w = wadah(nullptr);
    auto *v = tumpuk(w, 8);
    const QList<PeranTambahan> daftar = atur_peran::tambahanUrut(_salinan);
    if (daftar.isEmpty()) {
        auto *t = new TeksTema(QStringLiteral("Belum ada. Semua karyawan memakai satu peran sesuai jabatannya."),
                               GayaTeksTema::dengan(13.5, 400, &Tok::teksRedup, 0), w);
        t->setObjectName(QStringLiteral("atur.orang.kosong"));
        v->addWidget(t);
    }
    for (const PeranTambahan &e : daftar) {
        auto *baris = wadah(w);
        baris->setObjectName(QStringLiteral("atur.orang.") + e.id);
        auto *h = new QHBoxLayout(baris);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(12);
        h->addWidget(new Inisial(e.nama, 18, baris), 0, Qt::AlignTop);
        auto *tengah = wadah(baris);
        auto *tv = tumpuk(tengah, 6);
        auto *nama = new TeksTema(e.nama, GayaTeksTema::dengan(14, 600, &Tok::teks, 1), tengah);
        nama->setObjectName(QStringLiteral("atur.orang.nama"));
        tv->addWidget(nama);
        auto *pil = wadah(tengah);
        auto *tp = new TataBungkus(pil, 6);
        // The main role is derived from the person's title through the working copy, so moving
        // that title to another role changes this pill at once, still unsaved.
        const Peran utama = _salinan.peranDari(e.jabatan);
        auto *pu = new Pill(_salinan.untuk(utama).label + QStringLiteral(" (jabatan ") + atauStrip(e.jabatan) +
                                QStringLiteral(")"),
                            std::nullopt, pil);
        pu->setObjectName(QStringLiteral("atur.orang.utama"));
        tp->addWidget(pu);
        for (Peran p : e.peran) {
            const AturPeran a = _salinan.untuk(p);
            auto *pt = new Pill(QStringLiteral("+ ") + a.label, WarnaTema(a.warna), pil);
            pt->setObjectName(QStringLiteral("atur.orang.tambahan"));
            tp->addWidget(pt);
        }
        tv->addWidget(pil);
        h->addWidget(tengah, 1);
        // The handlers carry their own copies of the entry and the id, because `daftar` is gone by
        // the time a button is pressed.
        const PeranTambahan entri = e;
        auto *ubah = new Tombol(
            QStringLiteral("Ubah"),
            [hidup, entri] {
                if (hidup)
                    hidup->ubahTambahan(entri);
            },
            baris, GayaTombol::teksSaja(), QStringLiteral("edit"));
        ubah->setObjectName(QStringLiteral("atur.orang.ubah"));
        h->addWidget(ubah, 0, Qt::AlignVCenter);
        // There is no question before removing: only the working copy changes, and a reload brings
        // the entry back as long as it has not been applied.
        auto *hapus = new IkonBulat(
            QStringLiteral("delete_outline"), QStringLiteral("Hapus peran tambahan"),
            [hidup, id = e.id] {
                if (hidup)
                    hidup->hapusTambahan(id);
            },
            false, baris);
        hapus->setObjectName(QStringLiteral("atur.orang.hapus"));
        h->addWidget(hapus, 0, Qt::AlignVCenter);
        v->addWidget(baris);
    }
    auto *tambah = new Tombol(
        QStringLiteral("Tambah orang"),
        [hidup] {
            if (hidup)
                hidup->ubahTambahan(std::nullopt);
        },
        nullptr, GayaTombol::tonal(), QStringLiteral("person_add"));
    tambah->setObjectName(QStringLiteral("atur.orang.tambah"));
    auto *panel =
        new Panel(IsiPanel{.judul = QStringLiteral("Peran tambahan per orang"),
                           .subjudul = QStringLiteral(
                               "Untuk karyawan yang memegang lebih dari satu tugas, mis. kasir yang juga admin KPR. "
                               "Peran utama tetap dari jabatannya; peran tambahan menambah menu, kartu tugas di "
                               "Beranda & tugas hari ini."),
                           .ikon = QStringLiteral("group_add"),
                           .aksi = tambah,
                           .aksiDiBawahSaatSempit = true,
                           .anak = {w}});
    panel->setObjectName(QStringLiteral("atur.perOrang"));
    return panel;
}

// Builds the four cards of the chosen role: identity, job titles, pages and tasks. `a` is a
// snapshot for the first values; later edits read the role afresh from the working copy, because
// the snapshot goes stale with the first change.
QWidget *AturPeranScreen::_bangunEditor()
{
    QPointer<AturPeranScreen> hidup(this);
    const Peran p = _dipilih;
    const AturPeran a = _salinan.untuk(p);
    auto *ed = new EditorPeran;
    ed->setAttribute(Qt::WA_TranslucentBackground);
    ed->setObjectName(QStringLiteral("atur.editor.") + peran::kunci(p));
    auto *v = new TataKartu(ed, 16);
    const KeadaanIsian ctx;

    // The edits of this role: each over the role as the working copy holds it now.
    auto ubah = [hidup, p](const std::function<AturPeran(const AturPeran &)> &f) {
        // While one editor slides out and another slides in, the old one can still deliver an
        // edit; the role check drops it. Reading the role again each time also means that a colour
        // chosen after a new name does not bring the old name back.
        if (hidup && hidup->_dipilih == p)
            hidup->ubahPeran(f(hidup->_salinan.untuk(p)));
    };

    // 1. Identity.
    {
        // The texts are filled before the fields exist, so setting them cannot reach `onChanged`
        // and mark the page as changed.
        ed->label.setTeks(a.label);
        ed->ruang.setTeks(a.ruang);
        IsianForm::Opsi ol;
        ol.label = QStringLiteral("Nama peran");
        // The inner lambda may capture by reference because `ubah` calls it before it returns.
        ol.onChanged = [ubah](const QString &t) { ubah([&](const AturPeran &x) { return x.ubah({.label = t}); }); };
        auto *fl = new IsianForm(ctx, ed->label, ol, ed);
        fl->setObjectName(QStringLiteral("atur.label"));
        IsianForm::Opsi orr;
        orr.label = QStringLiteral("Teks di bawah sapaan");
        orr.onChanged = [ubah](const QString &t) { ubah([&](const AturPeran &x) { return x.ubah({.ruang = t}); }); };
        auto *fr = new IsianForm(ctx, ed->ruang, orr, ed);
        fr->setObjectName(QStringLiteral("atur.ruang"));
        QWidget *baris = new BarisForm({fl, fr}, {1, 1}, ed);

        auto *warna = wadah(ed);
        auto *wv = tumpuk(warna, 8);
        wv->addWidget(new TeksTema(QStringLiteral("Warna kartu utama"),
                                   GayaTeksTema::dengan(12.5, 600, &Tok::teksSekunder), warna));
        auto *sw = wadah(warna);
        auto *tsw = new TataBungkus(sw, 8);
        for (QRgb rgb : warnaPilihan()) {
            const QColor c = QColor::fromRgba(rgb);
            // `QColor::rgb()` ignores transparency, so only red, green and blue decide. A role
            // whose colour is not among the ten offered shows no ring at all.
            auto *s = new Swatch(
                c, [hidup, p, c] { return hidup && hidup->_salinan.untuk(p).warna.rgb() == c.rgb(); },
                [ubah, c, ed] {
                    // `_segarkan` does not repaint swatches, so all of them are updated here: the
                    // former choice loses its ring and the new one gains it. `ed` may be a raw
                    // pointer because the handler lives in a swatch below that editor.
                    ubah([&](const AturPeran &x) { return x.ubah({.warna = c}); });
                    for (const QPointer<Swatch> &x : std::as_const(ed->swatch))
                        if (x)
                            x->update();
                },
                sw);
            s->setObjectName(QStringLiteral("atur.warna.") + AturPeran::teksWarna(c));
            tsw->addWidget(s);
            ed->swatch.append(s);
        }
        wv->addWidget(sw);

        QWidget *aksi = nullptr;
        // Postponed to the event loop, because restoring the defaults replaces the editor in which
        // the clicked button itself sits.
        auto kembali = [hidup] {
            if (hidup)
                QTimer::singleShot(0, hidup, [hidup] {
                    if (hidup)
                        hidup->kembalikanBawaan();
                });
        };
        if (_sempit)
            aksi = new IkonBulat(QStringLiteral("restart_alt"), QStringLiteral("Kembalikan bawaan"), kembali);
        else
            aksi = new Tombol(QStringLiteral("Kembalikan bawaan"), kembali, nullptr, GayaTombol::teksSaja(),
                              QStringLiteral("restart_alt"));
        aksi->setObjectName(QStringLiteral("atur.bawaan"));
        auto *panel = new Panel(IsiPanel{.judul = QStringLiteral("Identitas"),
                                         .subjudul = QStringLiteral("Nama peran & teks yang tampil di Beranda."),
                                         .ikon = QStringLiteral("badge"),
                                         .aksi = aksi,
                                         .anak = {baris, warna}},
                                ed);
        panel->setObjectName(QStringLiteral("atur.identitas"));
        v->tambah(panel);
    }

    // 2. Job titles (umum's cannot be edited).
    if (p != Peran::umum) {
        // The titles get a container of their own, so `_segarkan` can redraw them without touching
        // the text fields of the same editor.
        auto *holder = wadah(ed);
        tumpuk(holder);
        _wadahJabatan = holder;
        gantiIsi(holder, _bangunJabatan());
        auto *panel = new Panel(IsiPanel{.judul = QStringLiteral("Jabatan"),
                                         .subjudul = QStringLiteral("Karyawan dengan jabatan ini memakai peran ") +
                                                     a.label + QStringLiteral("."),
                                         .ikon = QStringLiteral("work_outline"),
                                         .anak = {holder}},
                                ed);
        panel->setObjectName(QStringLiteral("atur.jabatan"));
        v->tambah(panel);
    } else {
        // Without this, `_segarkan` would draw this role's titles into the container of the editor
        // shown before.
        _wadahJabatan = nullptr;
    }

    // 3. Pages.
    {
        auto *daftar = wadah(ed);
        auto *dv = tumpuk(daftar, 2);
        for (Hal h : PengaturanPeran::semuaMenu()) {
            if (h == Hal::beranda)
                continue;
            auto *baris = wadah(daftar);
            auto *hb = new QHBoxLayout(baris);
            hb->setContentsMargins(0, 4, 0, 4);
            hb->setSpacing(12);
            hb->addWidget(new IkonLabel(hal::ikon(h), 20, &Tok::teksSekunder, baris));
            hb->addWidget(new TeksTema(hal::label(h), GayaTeksTema::dengan(14, 500), baris), 1);
            // The switch asks the working copy for its state instead of keeping one. It is entered
            // in `ed->saklar` so that `_segarkan` can make it read that state again.
            auto *s = new Saklar([hidup, p, h] { return hidup && hidup->_salinan.untuk(p).menu.contains(h); },
                                 [hidup, h](bool nyala) {
                                     if (hidup)
                                         hidup->setMenu(h, nyala);
                                 },
                                 baris);
            s->setObjectName(QStringLiteral("atur.menu.") + hal::kunci(h));
            hb->addWidget(s);
            ed->saklar.append(s);
            dv->addWidget(baris);
        }
        dv->addSpacing(6);
        dv->addWidget(new GarisTipis(daftar));
        dv->addSpacing(6);
        auto *baris = wadah(daftar);
        auto *hb = new QHBoxLayout(baris);
        hb->setContentsMargins(0, 4, 0, 4);
        hb->setSpacing(12);
        hb->addWidget(new IkonLabel(QStringLiteral("add_circle_outline"), 20, &Tok::teksSekunder, baris));
        hb->addWidget(
            teksDua(QStringLiteral("Boleh input penjualan"), QStringLiteral("Tombol + di rail & menu Input Penjualan")),
            1);
        // The right to enter sales is a flag of the role and not an entry of its page list, so it
        // goes through `ubah` and stands below the dividing line.
        auto *s = new Saklar(
            [hidup, p] { return hidup && hidup->_salinan.untuk(p).bolehInput; },
            [ubah](bool nyala) { ubah([&](const AturPeran &x) { return x.ubah({.bolehInput = nyala}); }); }, baris);
        s->setObjectName(QStringLiteral("atur.bolehInput"));
        hb->addWidget(s);
        ed->saklar.append(s);
        dv->addWidget(baris);
        auto *panel = new Panel(
            IsiPanel{.judul = QStringLiteral("Akses halaman"),
                     .subjudul = QStringLiteral("Menu di navigasi atas, rail kiri, dan kartu Menu di Beranda."),
                     .ikon = QStringLiteral("apps"),
                     .anak = {daftar}},
            ed);
        panel->setObjectName(QStringLiteral("atur.akses"));
        v->tambah(panel);
    }

    // 4. Home tasks.
    {
        QList<QWidget *> anak;
        if (!a.tugas.isEmpty()) {
            ed->judulTugas.setTeks(a.judulTugas);
            IsianForm::Opsi oj;
            oj.label = QStringLiteral("Judul kartu tugas");
            oj.onChanged = [ubah](const QString &t) {
                ubah([&](const AturPeran &x) { return x.ubah({.judulTugas = t}); });
            };
            auto *fj = new IsianForm(ctx, ed->judulTugas, oj, ed);
            fj->setObjectName(QStringLiteral("atur.judulTugas"));
            anak.append(fj);
            for (int i = 0; i < int(a.tugas.size()); ++i) {
                const AturTugas &tg = a.tugas[i];
                // The text is added before its field is made and stays at the same address when
                // the next tasks follow.
                ed->tugas.emplace_back(tg.judul);
                auto *baris = wadah(ed);
                baris->setObjectName(QStringLiteral("atur.tugas.") + tg.kunci);
                auto *hb = new QHBoxLayout(baris);
                hb->setContentsMargins(0, 0, 0, 0);
                hb->setSpacing(12);
                // Changes one task by its position and puts the whole list back, because the role
                // is replaced as a unit.
                auto ubahTugas = [ubah, i](const std::function<AturTugas(const AturTugas &)> &f) {
                    ubah([&](const AturPeran &x) {
                        QList<AturTugas> daftar = x.tugas;
                        // The list is read anew at each edit and may have become shorter than when
                        // the editor was built. With two tasks left, an edit for index 2 leaves
                        // the list as it is instead of reaching past its end.
                        if (i < daftar.size())
                            daftar[i] = f(daftar[i]);
                        return x.ubah({.tugas = daftar});
                    });
                };
                IsianForm::Opsi ot;
                ot.label = tg.kalimatBawaan;
                ot.hint = QStringLiteral("Kalimat bawaan: ") + tg.kalimatBawaan;
                ot.onChanged = [ubahTugas](const QString &t) {
                    // The first argument, the on/off state, is left open so that it keeps its
                    // value; only the wording changes.
                    ubahTugas([&](const AturTugas &x) { return x.ubah(std::nullopt, t); });
                };
                auto *ft = new IsianForm(ctx, ed->tugas.back(), ot, baris);
                ft->setObjectName(QStringLiteral("atur.tugas.judul"));
                auto *efek = new EfekGerak(ft);
                ft->setGraphicsEffect(efek);
                // An edit does not rebuild the task rows, so the switch has to grey out its text
                // field itself. A task that is off keeps its wording, drawn at opacity 0.45 and
                // closed to input.
                auto terapkanAktif = [ft, efek](bool aktif) {
                    ft->setEnabled(aktif);
                    efek->setOpasitas(aktif ? 1.0 : 0.45);
                };
                terapkanAktif(tg.aktif);
                auto *s = new Saklar(
                    [hidup, p, i] {
                        // The index is checked before the task is read, for the same reason as in
                        // `ubahTugas`.
                        return hidup && i < hidup->_salinan.untuk(p).tugas.size() &&
                               hidup->_salinan.untuk(p).tugas[i].aktif;
                    },
                    [ubahTugas, terapkanAktif](bool nyala) {
                        ubahTugas([&](const AturTugas &x) { return x.ubah(nyala); });
                        terapkanAktif(nyala);
                    },
                    baris);
                s->setObjectName(QStringLiteral("atur.tugas.aktif"));
                hb->addWidget(s, 0, Qt::AlignVCenter);
                hb->addWidget(ft, 1);
                ed->saklar.append(s);
                anak.append(baris);
            }
            anak.append(new TeksTema(QStringLiteral("Kosongkan judul untuk memakai kalimat bawaan. Keterangan di bawah "
                                                    "tiap tugas tetap dihitung otomatis dari data."),
                                     GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 0), ed));
        }
        auto *panel = new Panel(
            IsiPanel{.judul = QStringLiteral("Tugas di Beranda"),
                     .subjudul = a.tugas.isEmpty()
                                     ? QStringLiteral("Peran ini tidak punya kartu tugas.")
                                     : QStringLiteral("Matikan tugas yang tidak dipakai, atau ganti kalimatnya."),
                     .ikon = QStringLiteral("checklist"),
                     .anak = anak},
            ed);
        panel->setObjectName(QStringLiteral("atur.tugas"));
        v->tambah(panel);
    }
    return ed;
}

// Redraws what is derived from the working copy: heading, role list, job titles, titles without a
// role, people and switches. The text fields are left out on purpose: this runs on each keystroke,
// and replacing them would take the cursor away.
void AturPeranScreen::_segarkan()
{
    _segarkanJudul();
    // Before the copy has been taken there is nothing to draw from it, but the heading may be
    // refreshed.
    if (!_siap)
        return;
    if (_wadahDaftar)
        gantiIsi(_wadahDaftar, _sempit ? _bangunChipPeran() : _bangunDaftarPeran());
    if (_wadahJabatan)
        gantiIsi(_wadahJabatan, _bangunJabatan());
    if (_wadahUmum)
        gantiIsi(_wadahUmum, _bangunJabatanUmum());
    if (_wadahOrang)
        gantiIsi(_wadahOrang, _bangunPerOrang());
    // Only the editor shown now is refreshed; one that is sliding out is left alone.
    if (_editor)
        if (auto *ed = dynamic_cast<EditorPeran *>(_editor->anak()))
            for (const QPointer<Saklar> &s : std::as_const(ed->saklar))
                if (s)
                    s->segarkan();
}

// Builds the whole content for the present state and width: the lock card, the spinner or the full
// page. Used at the start, after a save or reload, and when the window crosses the narrow limit.
void AturPeranScreen::_bangun()
{
    // Read before the old content is taken out, because the scroll bar's range follows the
    // content.
    const int gulirLama = _gulir->verticalScrollBar()->value();
    _sempit = Layar::sempit(this);
    auto *isi = new IsiGulir;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(isi);
    const int pad = qRound(Layar::padTepi(width()));
    const QMargins bayang = Bayangan::kartu().jangkauan();
    // The cards need room for their shadows, so the margin is smaller by that reach. With a page
    // edge of 32 and a shadow reach of 12, the margin is 20; the heading adds the 12 back and
    // lines up with the visible card edges.
    tata->setContentsMargins(pad - bayang.left(), 28, pad - bayang.right(), 40);
    tata->setSpacing(0);

    // Cleared before the builders run, so that states which create none of these parts leave no
    // pointer into content that is about to go.
    _barisJudul = nullptr;
    _wadahDaftar = nullptr;
    _wadahJabatan = nullptr;
    _wadahUmum = nullptr;
    _wadahOrang = nullptr;
    _editor = nullptr;

    if (_tertutup) {
        tata->addStretch(1);
        tata->addWidget(_tertutupKartu(), 0, Qt::AlignHCenter);
        tata->addStretch(2);
    } else if (!_siap) {
        auto *putar = new IndikatorPutar(44, 3, isi);
        putar->setObjectName(QStringLiteral("atur.memuat"));
        tata->addStretch(1);
        tata->addWidget(putar, 0, Qt::AlignCenter);
        tata->addStretch(1);
    } else {
        // The heading lines up with the cards' edges, inside their shadow room.
        auto *judul = wadah(isi);
        auto *hj = new QHBoxLayout(judul);
        hj->setContentsMargins(bayang.left(), 0, bayang.right(), 0);
        hj->addWidget(_bangunJudul());
        tata->addWidget(new Muncul(judul, 0, isi, QStringLiteral("atur.judul")));

        auto *daftar = wadah(nullptr);
        tumpuk(daftar);
        _wadahDaftar = daftar;
        gantiIsi(daftar, _sempit ? _bangunChipPeran() : _bangunDaftarPeran());

        auto *umum = wadah(nullptr);
        tumpuk(umum);
        _wadahUmum = umum;
        gantiIsi(umum, _bangunJabatanUmum());

        GayaArahSwitcher ga;
        ga.sumbu = Sumbu::Vertikal;
        auto *editor = new ArahSwitcher(nullptr, ga);
        editor->setObjectName(QStringLiteral("atur.editor"));
        _editor = editor;
        // Uses the same key and index scheme as `_gantiEditor`, so the switcher can compare a
        // later editor with this first one.
        editor->setAnak(_bangunEditor(), peran::kunci(_dipilih) + u'#' + QString::number(_reset),
                        indeksPeran(_dipilih));

        // Wide windows put the role list and the titles without a role in a fixed column beside
        // the editor. Narrow ones stack them, with the titles moved below the editor, so the same
        // containers are placed differently.
        if (!_sempit) {
            auto *baris = wadah(isi);
            auto *h = new QHBoxLayout(baris);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            auto *kiri = wadah(baris);
            kiri->setFixedWidth(kLebarDaftar + bayang.left() + bayang.right());
            auto *kv = new TataKartu(kiri, 16);
            kv->tambah(new Muncul(daftar, 1, kiri, QStringLiteral("atur.daftar")));
            kv->tambah(umum);
            h->addWidget(kiri, 0, Qt::AlignTop);
            h->addWidget(new Muncul(editor, 2, baris, QStringLiteral("atur.editorMuncul")), 1, Qt::AlignTop);
            tata->addWidget(baris);
        } else {
            // The chips stand at the cards' edge; the editor's cards keep their shadow room.
            auto *chip = wadah(isi);
            auto *hc = new QHBoxLayout(chip);
            hc->setContentsMargins(bayang.left(), 16, bayang.right(), 0);
            hc->addWidget(daftar);
            tata->addWidget(new Muncul(chip, 1, isi, QStringLiteral("atur.daftar")));
            tata->addWidget(new Muncul(editor, 2, isi, QStringLiteral("atur.editorMuncul")));
            auto *bawah = wadah(isi);
            auto *tb = new TataKartu(bawah, 16);
            tb->tambah(umum);
            tata->addWidget(bawah);
        }
        auto *orang = wadah(nullptr);
        tumpuk(orang);
        _wadahOrang = orang;
        gantiIsi(orang, _bangunPerOrang());
        auto *akhir = wadah(isi);
        auto *ta = new TataKartu(akhir, 16);
        ta->tambah(new Muncul(orang, 3, akhir, QStringLiteral("atur.orang")));
        tata->addWidget(akhir);
        tata->addStretch(1);
    }

    // The editor keeps its place across rebuilds of the same role (a rebuild for the window's
    // width); another role slides in from its side.
    QWidget *lama = _gulir->takeWidget();
    // The old content was taken out first because `setWidget` would delete it on the spot. A
    // rebuild can be started by a handler inside that content, so it is hidden now and deleted
    // once the handler has returned.
    _gulir->setWidget(isi);
    _isi = isi;
    if (lama) {
        lama->hide();
        lama->deleteLater();
    }
    _gulir->verticalScrollBar()->setValue(gulirLama);
    // The heading was built without its text and button state, so this call completes it.
    _segarkanJudul();
    if (auto *b = static_cast<PilBelum *>(_munculBelum.data()))
        b->setTampil(_dirty, false);
}

// Crossing the narrow limit changes the structure and needs a rebuild. Any other width change only
// moves the side margins, which leaves the fields, their cursor and the scroll position in place.
void AturPeranScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (Layar::sempit(this) != _sempit) {
        _jadwalkan();
    } else if (_isi) {
        // The same margin formula as in `_bangun`; the two must stay equal, or the content would
        // jump at the first resize after a rebuild.
        const int pad = qRound(Layar::padTepi(width()));
        const QMargins bayang = Bayangan::kartu().jangkauan();
        _isi->layout()->setContentsMargins(pad - bayang.left(), 28, pad - bayang.right(), 40);
    }
}

} // namespace lotwise
