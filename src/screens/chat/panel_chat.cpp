/*
 * Shows the team chat as a card sliding in from the right of the window, holding one view at a
 * time: the room list, the picker for a new private message, or one conversation. ChatStore's
 * observable properties are the shared state: buttons and rows mostly just write terbuka,
 * ruangTerbuka or lampiranDraf, and notifiers here react. PanelChat follows terbuka to slide and
 * fade, and ruangTerbuka to swap the view; the room list and the conversation rebuild from the
 * store when revisi or the draft attachment changes. Those rebuilds are put off to the next
 * event-loop turn and merged into one. Network work runs as coroutines, so their callbacks check
 * through a QPointer that the view still exists.
 */
#include "screens/chat/panel_chat.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "screens/chat/baris_chat.h"
#include "screens/chat/daftar_pesan.h"
#include "services/galat.h"
#include "services/tindak_lanjut.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Texts

QString chat::statusOrang(const PenggunaChat &p)
{
    // Being online is tested first, so it wins even when aplikasi is false for this person.
    if (ChatStore::online().contains(p.id))
        return QStringLiteral("online");
    return p.aplikasi ? QStringLiteral("offline") : QStringLiteral("belum memakai aplikasi");
}

QString chat::cuplikan(const std::optional<PesanChat> &m)
{
    // A room without messages still gets a line of its own, without a sender prefix.
    if (!m)
        return QStringLiteral("Belum ada pesan");
    QString pengirim;
    // The check for an empty saya() matters before the user is known: without it a message with an
    // empty kry would be shown as "Kamu".
    if (!ChatStore::saya().isEmpty() && m->kry == ChatStore::saya()) {
        pengirim = QStringLiteral("Kamu");
    } else {
        const QString nama = judulNama(m->oleh).trimmed();
        // Just the first word of the name is kept; SkipEmpty makes that the first real word even
        // if there are several spaces. "Budi Santoso" writing "halo" gives "Budi: halo".
        pengirim = nama.section(u' ', 0, 0, QString::SectionSkipEmpty);
    }
    QString teks = m->teks;
    // The pair goes before the single characters, so a Windows line end becomes one space; in the
    // other order it would become two.
    teks.replace(QLatin1String("\r\n"), QStringLiteral(" "));
    teks.replace(u'\n', u' ');
    teks.replace(u'\r', u' ');
    // A message without text is described by its attachment's title. A text made only of line
    // breaks is not empty here, since each break has become a space.
    if (teks.isEmpty())
        teks = m->lampiran ? QStringLiteral("📎 ") + m->lampiran->judul : QStringLiteral("Lampiran");
    return pengirim + QStringLiteral(": ") + teks;
}

QString chat::jamPendek(const std::optional<QDateTime> &waktu, const QDateTime &kini)
{
    // A missing or invalid time gives an empty text, which leaves the time column of the row
    // blank.
    if (!waktu || !waktu->isValid())
        return {};
    // Days are compared as local calendar dates, not as elapsed hours. With kini at 09:00 on 10
    // March, 23:50 on 9 March is "Kemarin" although barely nine hours have passed, and 8 March
    // gives "08/03".
    const QDate hari = waktu->toLocalTime().date();
    if (hari == kini.toLocalTime().date())
        return jam(waktu->toLocalTime());
    if (hari == kini.toLocalTime().addSecs(-24 * 3600).date())
        return QStringLiteral("Kemarin");
    // Day before month, both padded to two digits, with no year. A date later than today also ends
    // up here.
    return QStringLiteral("%1/%2").arg(hari.day(), 2, 10, QLatin1Char('0')).arg(hari.month(), 2, 10, QLatin1Char('0'));
}

QList<PenggunaChat> chat::kandidat(const QString &cari)
{
    const QString saring = cari.trimmed().toLower();
    const QString saya = ChatStore::saya();
    // The sort keys are worked out once per person, so the comparison below does not look up the
    // online set or lower-case names again.
    struct Calon {
        int peringkat;
        QString urut;
        PenggunaChat p;
    };
    QList<Calon> calon;
    for (const PenggunaChat &p : ChatStore::pengguna()) {
        // The user is left out: a private room needs somebody else on the other side.
        if (p.id == saya)
            continue;
        // Name and position are searched as one lower-case string, so a search may match either of
        // them or run across the space between them.
        if (!saring.isEmpty() && !(p.nama + u' ' + p.jabatan).toLower().contains(saring))
            continue;
        // Online people come first, then those who have the app, then those without it; a lower
        // number sorts higher.
        const int peringkat = ChatStore::online().contains(p.id) ? 0 : (p.aplikasi ? 1 : 2);
        // A person without a name is sorted by id, the same fallback PilihOrang::segarkan uses for
        // the label.
        calon.append({peringkat, (p.nama.isEmpty() ? p.id : p.nama).toLower(), p});
    }
    // Within one rank the order is alphabetical. The stable sort keeps people with equal names in
    // the store's order, so their rows do not trade places between two refreshes.
    std::stable_sort(calon.begin(), calon.end(), [](const Calon &a, const Calon &b) {
        if (a.peringkat != b.peringkat)
            return a.peringkat < b.peringkat;
        return a.urut < b.urut;
    });
    QList<PenggunaChat> hasil;
    hasil.reserve(calon.size());
    for (Calon &c : calon)
        hasil.append(std::move(c.p));
    return hasil;
}

QString chat::ikonRuang(const QString &ruang)
{
    if (ruang == u"semua")
        return QStringLiteral("groups");
    if (ruang == u"bagian-kasir")
        return QStringLiteral("point_of_sale");
    if (ruang == u"bagian-kpr")
        return QStringLiteral("account_balance");
    if (ruang == u"bagian-penjualan")
        return QStringLiteral("sell");
    if (ruang == u"bagian-legal")
        return QStringLiteral("gavel");
    if (ruang == u"bagian-teknik")
        return QStringLiteral("engineering");
    // Private rooms and rooms not listed above share this icon.
    return QStringLiteral("forum");
}

namespace {

bool ruangGrup(const QString &ruang)
{
    return ChatStore::ruangGrup().contains(ruang);
}

void naikRevisi()
{
    // Writing a different value is what triggers the notifiers: a QProperty set to the value it
    // already has tells nobody. The number itself carries no meaning here.
    ChatStore::revisi = ChatStore::revisi.value() + 1;
}

// Runs `f` once at the end of this event-loop turn, however many revisions come meanwhile.
template <typename F> void jadwalSekali(QObject *konteks, bool &flag, F f)
{
    // A refresh is already queued and will read the newest state when it runs, so a second one
    // would add nothing. Three revisions in one turn lead to one call of f.
    if (flag)
        return;
    // The timer's lambda holds this flag by reference, so the flag has to live as long as konteks;
    // the callers pass a member of konteks itself. If konteks is destroyed first, Qt drops the
    // pending call.
    flag = true;
    QTimer::singleShot(0, konteks, [&flag, f] {
        // Cleared before f runs, so that a change made by f itself can queue another refresh
        // instead of being swallowed.
        flag = false;
        f();
    });
}

// The send button: a filled accent circle with the send icon.
class TombolKirim : public KontrolKlik {
public:
    TombolKirim(std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _aksi(std::move(aksi))
    {
        setObjectName(QStringLiteral("tombolKirim"));
        setToolTip(QStringLiteral("Kirim"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(42, 42);
    }
    void klik()
    {
        if (_aksi) {
            // Calling a local copy keeps the callable alive even if the action ends up destroying
            // this button.
            const std::function<void()> a = _aksi;
            a();
        }
    }

protected:
    void diklik() override { klik(); }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Pressed takes precedence over hover, and hover is a blend of the normal and the pressed
        // colour.
        p.setBrush(tekan() ? t.aksenDalam : (hover() ? campur(t.aksen, t.aksenDalam, 0.4) : t.aksen));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // The 20 px icon starts at 11, which centres it in the 42 px button (11 + 20 + 11).
        lukisIkonMaterial(p, QRectF(11, 11, 20, 20), QStringLiteral("send_rounded"), t.diAtasAksen, 20);
    }

private:
    std::function<void()> _aksi;
};

// A still picture of the view that is leaving, fading out over the new one.
class BayangTampilan : public QWidget {
public:
    BayangTampilan(const QPixmap &gambar, QWidget *parent)
        : QWidget(parent)
        , _gambar(gambar)
    {
        // The picture lies on top of the new view while it fades; without this it would catch
        // clicks meant for the view below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpasitas(qreal o)
    {
        _opasitas = o;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(_opasitas);
        p.drawPixmap(0, 0, _gambar);
    }

private:
    QPixmap _gambar;
    qreal _opasitas = 1;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Kepala

chat::Kepala::Kepala(const QString &judul, std::function<void()> kembali, const QString &tooltipKembali,
                     QList<QWidget *> ekstra, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kepalaChat"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(10, 10, 10, 8);
    h->setSpacing(4);
    // An empty kembali means a header without a back button; the small gap then keeps the title
    // off the edge. The test has to come before the callback is moved into the button.
    if (kembali) {
        _kembali = new IkonBulat(QStringLiteral("arrow_back_rounded"), tooltipKembali, std::move(kembali), false, this);
        _kembali->setObjectName(QStringLiteral("kembaliChat"));
        h->addWidget(_kembali);
    } else {
        h->addSpacing(8);
    }
    auto *kolom = new QVBoxLayout;
    kolom->setContentsMargins(4, 0, 0, 0);
    kolom->setSpacing(0);
    _judul = new TeksTema(judul, GayaTeksTema::dengan(17, 700), this);
    _judul->setObjectName(QStringLiteral("judulChat"));
    // The Ignored width stops a long title from widening the header's minimum and pushing the
    // buttons out; the text gets whatever space is left. The same holds for the subtitle below.
    _judul->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _sub = new TeksTema({}, GayaTeksTema::dengan(12, 400, &Tok::teksSekunder), this);
    _sub->setObjectName(QStringLiteral("subChat"));
    _sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _sub->hide();
    kolom->addWidget(_judul);
    kolom->addWidget(_sub);
    h->addLayout(kolom, 1);
    for (QWidget *w : ekstra) {
        // The header takes over the extra buttons: as their parent it also deletes them, so
        // callers may create them without a parent.
        w->setParent(this);
        h->addWidget(w);
    }
    // Closing only sets the property. PanelChat watches it and plays the exit, so a close from any
    // place takes the same path.
    _tutup = new IkonBulat(
        QStringLiteral("close_rounded"), QStringLiteral("Tutup chat"), [] { ChatStore::terbuka = false; }, false, this);
    _tutup->setObjectName(QStringLiteral("tutupChat"));
    h->addWidget(_tutup);
}

void chat::Kepala::setJudul(const QString &judul)
{
    _judul->setTeks(judul);
}

void chat::Kepala::setSub(const QString &sub)
{
    _sub->setTeks(sub);
    // An empty subtitle is hidden, not just blanked, because a hidden widget takes no room in the
    // layout and the title is then centred alone.
    _sub->setVisible(!sub.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// DaftarRuang

chat::DaftarRuang::DaftarRuang(std::function<void()> baru, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("daftarRuang"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Created without a parent because the header does not exist yet; Kepala adopts it two
    // statements further on.
    _baru = new IkonBulat(QStringLiteral("edit_square"), QStringLiteral("Pesan pribadi baru"), std::move(baru), false,
                          nullptr);
    _baru->setObjectName(QStringLiteral("pesanBaru"));
    _kepala = new Kepala(QStringLiteral("Chat Tim"), {}, {}, {_baru}, this);
    v->addWidget(_kepala);

    // The banner is visible while an attachment waits to be shared: the user first picks a room
    // here, and the draft then appears above that room's message field.
    _spanduk = new QWidget(this);
    _spanduk->setObjectName(QStringLiteral("spandukBagikan"));
    auto *hs = new QHBoxLayout(_spanduk);
    hs->setContentsMargins(20, 6, 10, 6);
    hs->setSpacing(8);
    auto *ikon = new TeksTema({}, GayaTeksTema::bawaan(), _spanduk);
    ikon->hide();
    _teksSpanduk = new TeksTema({}, GayaTeksTema::dengan(13, 600, &Tok::aksenTeks, 2), _spanduk);
    _teksSpanduk->setObjectName(QStringLiteral("teksSpanduk"));
    _teksSpanduk->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *lampir = new IkonBulat(QStringLiteral("attach_file"), {}, {}, false, _spanduk);
    hs->addWidget(lampir);
    hs->addWidget(_teksSpanduk, 1);
    auto *batal = new IkonBulat(
        QStringLiteral("close_rounded"), QStringLiteral("Batal bagikan"),
        [] {
            // Dropping the draft notifies through lampiranDraf and the next line through revisi.
            // Both notifiers of this view share one flag, so the list is still rebuilt once.
            ChatStore::lampiranDraf = std::nullopt;
            naikRevisi();
        },
        false, _spanduk);
    batal->setObjectName(QStringLiteral("batalBagikan"));
    hs->addWidget(batal);
    _spanduk->hide();
    v->addWidget(_spanduk);

    // Spinner and list take turns. While the list is hidden the two equal stretches centre the
    // spinner; once it is visible, its factor of 1000 against 1 and 1 gives it practically the
    // whole height.
    _putar = new IndikatorPutar(36, 3, this);
    v->addStretch(1);
    v->addWidget(_putar, 0, Qt::AlignHCenter);
    _daftar = new DaftarBarisChat(this);
    _daftar->setObjectName(QStringLiteral("daftarRuangBaris"));
    // Picking a room only records it in the store; PanelChat reacts to that property and puts the
    // conversation in place of this list.
    _daftar->setPilih([](const QString &ruang) { ChatStore::ruangTerbuka = ruang; });
    v->addWidget(_daftar, 1000);
    v->addStretch(1);

    // The lambda captures this, and the notifier is a member, so the subscription ends together
    // with the view.
    _pantau = ChatStore::revisi.addNotifier([this] { jadwalSekali(this, _dijadwalkan, [this] { segarkan(); }); });
    _pantauDraf =
        ChatStore::lampiranDraf.addNotifier([this] { jadwalSekali(this, _dijadwalkan, [this] { segarkan(); }); });
    // The notifiers report later changes only, so the present state has to be drawn once by hand.
    segarkan();
}

bool chat::DaftarRuang::memuat() const
{
    // Uses isHidden, the widget's own flag, because isVisible would also be false whenever the
    // panel around it is closed.
    return !_putar->isHidden();
}

void chat::DaftarRuang::segarkan()
{
    const int online = static_cast<int>(ChatStore::online().size());
    // The count is of everybody in the store's online set; with nobody online the empty text
    // removes the subtitle.
    _kepala->setSub(online > 0 ? QString::number(online) + QStringLiteral(" orang sedang online") : QString());
    const std::optional<LampiranChat> draf = ChatStore::lampiranDraf.value();
    _spanduk->setVisible(draf.has_value());
    if (draf)
        _teksSpanduk->setTeks(QStringLiteral("Pilih ruang untuk membagikan ") + draf->judul);

    const bool siap = ChatStore::siap();
    _putar->setVisible(!siap);
    _daftar->setVisible(siap);
    // The rows are not built before the summary is loaded. The header and the share banner above
    // are already up to date at this point.
    if (!siap)
        return;
    QList<BarisChat> baris;
    // Builds the row of one room, for groups and private rooms alike. A group gets an icon; a
    // private room gets its title for the initial, plus the online mark of the other person.
    const auto barisRuang = [](const QString &ruang) {
        BarisChat b;
        // The key is the room's id here; in PilihOrang the same field carries a person's id.
        b.kunci = ruang;
        const bool grup = ruangGrup(ruang);
        b.judul = ruang == u"semua" ? QStringLiteral("Semua (satu perusahaan)") : ChatStore::judul(ruang);
        if (grup) {
            b.ikon = ikonRuang(ruang);
        } else {
            b.huruf = ChatStore::judul(ruang);
            // The other person may be unknown, in which case the row is simply shown as not
            // online.
            const std::optional<QString> l = ChatStore::lawan(ruang);
            b.online = l && ChatStore::online().contains(*l);
        }
        const std::optional<PesanChat> akhir = ChatStore::terakhir(ruang);
        // A room without messages passes nullopt on to both helpers: the time stays blank and the
        // second line says that there is no message yet.
        b.kanan = jamPendek(akhir ? akhir->waktu : std::nullopt);
        b.sub = cuplikan(akhir);
        b.lencana = ChatStore::belum(ruang);
        // Unread messages both put the count in the badge and turn the row bold; at zero the row
        // goes back to normal.
        b.tebal = b.lencana > 0;
        return b;
    };
    baris.append(BarisChat::bagian(QStringLiteral("GRUP")));
    for (const QString &r : ChatStore::ruangGrup())
        baris.append(barisRuang(r));
    baris.append(BarisChat::bagian(QStringLiteral("PESAN PRIBADI")));
    const QStringList pribadi = ChatStore::ruangPribadiSaya();
    // The section title stays even with no private rooms, followed by a hint at the button that
    // starts one.
    if (pribadi.isEmpty())
        baris.append(
            BarisChat::catatan(QStringLiteral("Belum ada. Klik ✎ di atas untuk mengirim pesan ke satu orang.")));
    for (const QString &r : pribadi)
        baris.append(barisRuang(r));
    _daftar->setBaris(std::move(baris));
}

// ---------------------------------------------------------------------------------------------
// PilihOrang

chat::PilihOrang::PilihOrang(std::function<void()> kembali, std::function<void(const QString &)> pilih, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pilihOrang"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _kepala = new Kepala(QStringLiteral("Pesan pribadi baru"), std::move(kembali), QStringLiteral("Kembali"), {}, this);
    v->addWidget(_kepala);
    GayaKolomCari g;
    g.label = false;
    g.tinggi = 46;
    _kolomCari = new KolomCari(
        QStringLiteral("cariOrang"), QStringLiteral("Cari nama atau jabatan"), [this](const QString &t) { setCari(t); },
        this, g);
    auto *wadah = new QWidget(this);
    auto *hw = new QHBoxLayout(wadah);
    hw->setContentsMargins(16, 4, 16, 8);
    hw->addWidget(_kolomCari);
    v->addWidget(wadah);
    _daftar = new DaftarBarisChat(this);
    _daftar->setObjectName(QStringLiteral("daftarOrang"));
    _daftar->setPilih(std::move(pilih));
    v->addWidget(_daftar, 1);
    // Presence and the staff list can change while the picker is open, so it rebuilds on each
    // revision with the search text kept in _cari.
    _pantau = ChatStore::revisi.addNotifier([this] { jadwalSekali(this, _dijadwalkan, [this] { segarkan(); }); });
    segarkan();
}

void chat::PilihOrang::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The focus is set one event-loop turn later, once the show has been handled in full. The
    // QPointer covers the case that the field is gone by then.
    QPointer<QWidget> kolom(static_cast<QWidget *>(_kolomCari->edit()));
    QTimer::singleShot(0, this, [kolom] {
        if (kolom)
            kolom->setFocus(Qt::OtherFocusReason);
    });
}

void chat::PilihOrang::setCari(const QString &teks)
{
    // The text is compared after trimming, so typing a space after "an" does not rebuild the list.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    // Stored before the rebuild because segarkan reads the filter from _cari, as do the later
    // refreshes that come from the store.
    _cari = t;
    segarkan();
}

void chat::PilihOrang::segarkan()
{
    QList<BarisChat> baris;
    const QList<PenggunaChat> orang = kandidat(_cari);
    for (const PenggunaChat &p : orang) {
        BarisChat b;
        b.kunci = p.id;
        // The id stands in for a missing name, so the row is never without a label.
        const QString nama = p.nama.isEmpty() ? p.id : p.nama;
        b.huruf = nama;
        b.radius = 19;
        b.online = ChatStore::online().contains(p.id);
        b.judul = judulNama(nama);
        const QString jabatan = labelJabatanChat(p.jabatan);
        // Position and status are joined by a dot; without a position the status stands alone and
        // no separator is left dangling.
        b.sub = jabatan.isEmpty() ? statusOrang(p) : jabatan + QStringLiteral(" · ") + statusOrang(p);
        baris.append(b);
    }
    // An empty result without a search means that there are no other people in the store yet,
    // which calls for a different text than a search without a match.
    if (orang.isEmpty())
        baris.append(BarisChat::catatan(_cari.isEmpty() ? QStringLiteral("Daftar karyawan belum termuat.")
                                                        : QStringLiteral("Tidak ada yang cocok dengan \"") + _cari +
                                                              QStringLiteral("\".")));
    _daftar->setBaris(std::move(baris));
}

// ---------------------------------------------------------------------------------------------
// KolomPesan

chat::KolomPesan::KolomPesan(std::function<void()> kirim, QWidget *parent)
    : QWidget(parent)
    , _kirim(std::move(kirim))
{
    setObjectName(QStringLiteral("kolomPesan"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(14, 8, 14, 8);
    v->setSpacing(2);
    _edit = new QPlainTextEdit(this);
    _edit->setObjectName(QStringLiteral("isianPesan"));
    _edit->setPlaceholderText(QStringLiteral("Tulis pesan…  (Enter kirim, Shift+Enter baris baru)"));
    _edit->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of being typed into the message.
    _edit->setTabChangesFocus(true);
    _edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The edit and its viewport are both kept transparent, since the rounded field behind them is
    // drawn by this widget's own paintEvent.
    _edit->viewport()->setAutoFillBackground(false);
    _edit->setAutoFillBackground(false);
    _edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    _edit->setFont(Tema::aktif().fontPx(14));
    // The filter sits on the edit itself because that is the widget with the keyboard focus; it
    // sees Enter before the edit would insert a line.
    _edit->installEventFilter(this);
    v->addWidget(_edit);
    _catatan = new TeksTema(QStringLiteral("Pesan dipotong menjadi 2.000 karakter (batas satu pesan)."),
                            GayaTeksTema::dengan(11.5, 500, &Tok::peringatan, 2), this);
    _catatan->setObjectName(QStringLiteral("catatanPotong"));
    _catatan->hide();
    v->addWidget(_catatan);
    connect(_edit, &QPlainTextEdit::textChanged, this, [this] { _berubah(); });
    // Font and colours are set directly on the edit, so a theme change does not reach them by
    // itself. The height is measured again because it depends on the font's line spacing.
    connect(&Tema::aktif(), &Tema::berubah, this, [this] {
        _edit->setFont(Tema::aktif().fontPx(14));
        QPalette pal = _edit->palette();
        pal.setColor(QPalette::Text, Tok::aktif().teks);
        pal.setColor(QPalette::PlaceholderText, Tok::aktif().teksRedup);
        _edit->setPalette(pal);
        _ukurTinggi();
        update();
    });
    // The same colours as in the handler above, which runs only on a later change of theme.
    QPalette pal = _edit->palette();
    pal.setColor(QPalette::Text, Tok::aktif().teks);
    pal.setColor(QPalette::PlaceholderText, Tok::aktif().teksRedup);
    _edit->setPalette(pal);
    _ukurTinggi();
}

QString chat::KolomPesan::teks() const
{
    return _edit->toPlainText();
}

void chat::KolomPesan::setTeks(const QString &teks)
{
    _edit->setPlainText(teks);
    // Replacing the text puts the cursor at the start; typing should go on after the inserted
    // text.
    _edit->moveCursor(QTextCursor::End);
}

void chat::KolomPesan::kosongkan()
{
    _edit->clear();
    // Clearing a field that is cut and full would hide the note through textChanged as well; this
    // makes it independent of that signal.
    _catatan->hide();
}

void chat::KolomPesan::_berubah()
{
    // setPlainText further down emits textChanged again and would re-enter this method; the flag
    // makes that inner call return at once.
    if (_mengubah)
        return;
    const QString t = _edit->toPlainText();
    if (t.size() > ChatStore::kBatasKirimTeks) {
        // Cut between whole characters (an emoji stays whole) and say so.
        _mengubah = true;
        // Read before the text is replaced, because setPlainText resets the cursor.
        const int kursor = _edit->textCursor().position();
        _edit->setPlainText(potongUtuh(t, ChatStore::kBatasKirimTeks));
        QTextCursor c = _edit->textCursor();
        // characterCount includes the final paragraph mark, so the last valid position is one
        // less: a text of 5 characters counts 6 and the cursor may go up to 5. A cursor beyond the
        // cut lands at the end.
        c.setPosition(std::min(kursor, static_cast<int>(_edit->document()->characterCount() - 1)));
        _edit->setTextCursor(c);
        _mengubah = false;
        _catatan->show();
    } else if (t.size() < ChatStore::kBatasKirimTeks) {
        // Hidden only below the limit. At exactly the limit nothing changes, so the note stays
        // after a cut until the user shortens the text.
        _catatan->hide();
    }
    // Reached after a cut too, so the height matches the text that was kept.
    _ukurTinggi();
}

void chat::KolomPesan::_ukurTinggi()
{
    int baris = 0;
    // Counts lines as displayed, not paragraphs: one paragraph wrapped over two lines plus a short
    // one gives 3. A block that has not been laid out yet counts as one line.
    for (QTextBlock b = _edit->document()->begin(); b.isValid(); b = b.next())
        baris += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    // The field grows from one to five lines; longer text scrolls inside it.
    baris = std::clamp(baris, 1, 5);
    const int tinggi =
        qCeil(QFontMetricsF(_edit->font()).lineSpacing() * baris) + 2 * qCeil(_edit->document()->documentMargin()) + 4;
    _edit->setFixedHeight(tinggi);
}

bool chat::KolomPesan::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == _edit) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter on the numeric keypad carries KeypadModifier; masking it makes both Enter
                // keys behave alike.
                const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
                if (mod == Qt::NoModifier) {
                    if (_kirim) {
                        // A copy is called for the same reason as in TombolKirim::klik.
                        const std::function<void()> kirim = _kirim;
                        kirim();
                    }
                    // The key is consumed, otherwise the edit would add a line break to the field
                    // that was just emptied. Enter with Ctrl or Alt is not handled here and goes
                    // on to the edit.
                    return true;
                }
                if (mod == Qt::ShiftModifier) {
                    _edit->insertPlainText(QStringLiteral("\n"));
                    return true;
                }
            }
        } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            // The focus ring is painted by this widget, which gets no repaint of its own when its
            // child gains or loses focus.
            update();
        } else if (e->type() == QEvent::Resize) {
            // A filter runs before the edit handles the event, so the line counts still belong to
            // the old width. Measuring a turn later sees the new wrapping.
            QTimer::singleShot(0, this, [this] { _ukurTinggi(); });
        }
    }
    return QWidget::eventFilter(obj, e);
}

void chat::KolomPesan::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The background reaches 8 px to the sides and 4 px up and down beyond the edit, within the
    // layout margins of 14 and 8, so it is not clipped.
    const QRectF r = QRectF(_edit->geometry()).adjusted(-8, -4, 8, 4);
    p.setPen(_edit->hasFocus() ? QPen(t.aksen, 1.5) : Qt::NoPen);
    p.setBrush(t.isian);
    p.drawRoundedRect(r, 14, 14);
}

// ---------------------------------------------------------------------------------------------
// Percakapan

chat::Percakapan::Percakapan(UserSession session, QString ruang, RegistriHal::BukaLampiranChat bukaLampiran,
                             QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _ruang(std::move(ruang))
    , _grup(ruangGrup(_ruang))
    , _bukaLampiran(std::move(bukaLampiran))
{
    setObjectName(QStringLiteral("percakapan"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _kepala = new Kepala(
        ChatStore::judul(_ruang), [] { ChatStore::ruangTerbuka = std::nullopt; },
        QStringLiteral("Kembali ke daftar chat"), {}, this);
    v->addWidget(_kepala);

    auto *tubuh = new QWidget(this);
    auto *vt = new QVBoxLayout(tubuh);
    vt->setContentsMargins(0, 0, 0, 0);
    vt->setSpacing(0);
    // Error, spinner, empty text and message list share this area with equal stretch; segarkan
    // makes exactly one of them visible.
    _wadahGalat = new QWidget(tubuh);
    auto *vg = new QVBoxLayout(_wadahGalat);
    vg->setContentsMargins(28, 0, 28, 0);
    vg->setSpacing(12);
    vg->addStretch(1);
    _teksGalat = new TeksTema({}, GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0, Qt::AlignCenter), _wadahGalat);
    _teksGalat->setObjectName(QStringLiteral("galatChat"));
    vg->addWidget(_teksGalat);
    // Callbacks below hold this pointer instead of this, so one that arrives after the view is
    // deleted does nothing.
    QPointer<Percakapan> hidup(this);
    _cobaLagi = new Tombol(
        QStringLiteral("Coba lagi"),
        [hidup] {
            if (hidup) {
                // A QCoro task starts at once and goes on when its Task object is destroyed, so
                // dropping it here does not cancel the load. muat handles its own errors.
                QCoro::Task<void> t = hidup->muat(false);
                Q_UNUSED(t);
            }
        },
        _wadahGalat, GayaTombol::garis(), QStringLiteral("refresh"));
    _cobaLagi->setObjectName(QStringLiteral("cobaLagiChat"));
    vg->addWidget(_cobaLagi, 0, Qt::AlignHCenter);
    vg->addStretch(1);
    vt->addWidget(_wadahGalat, 1);
    _putar = new IndikatorPutar(36, 3, tubuh);
    vt->addWidget(_putar, 1, Qt::AlignCenter);
    _teksKosong = new TeksTema({}, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0, Qt::AlignCenter), tubuh);
    _teksKosong->setObjectName(QStringLiteral("kosongChat"));
    _teksKosong->setContentsMargins(28, 0, 28, 0);
    vt->addWidget(_teksKosong, 1);
    _daftar = new DaftarPesan(tubuh);
    _daftar->setRuang(_grup, ChatStore::saya());
    _daftar->setBukaLampiran([hidup](const LampiranChat &l) {
        if (!hidup || !hidup->_bukaLampiran)
            return;
        QCoro::Task<void> t = hidup->_bukaLampiran(l);
        Q_UNUSED(t);
    });
    _daftar->setKirimUlang([hidup](const PesanChat &m) {
        if (!hidup)
            return;
        // Sending again goes straight to the store; the list changes when the store raises revisi.
        QCoro::Task<bool> t = ChatStore::ulang(hidup->_session, m);
        Q_UNUSED(t);
    });
    _daftar->setMuatLagi([hidup] {
        if (hidup) {
            QCoro::Task<void> t = hidup->muat(true);
            Q_UNUSED(t);
        }
    });
    vt->addWidget(_daftar, 1);
    v->addWidget(tubuh, 1);

    _barLampiran = new QWidget(this);
    _barLampiran->setObjectName(QStringLiteral("barLampiran"));
    auto *hl = new QHBoxLayout(_barLampiran);
    hl->setContentsMargins(14, 4, 8, 0);
    hl->setSpacing(6);
    hl->addWidget(new IkonBulat(QStringLiteral("attach_file"), {}, {}, false, _barLampiran));
    _teksLampiran = new TeksTema({}, GayaTeksTema::dengan(13, 600), _barLampiran);
    _teksLampiran->setObjectName(QStringLiteral("teksLampiran"));
    _teksLampiran->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hl->addWidget(_teksLampiran, 1);
    auto *hapus = new IkonBulat(
        QStringLiteral("close_rounded"), QStringLiteral("Hapus lampiran"),
        [] {
            ChatStore::lampiranDraf = std::nullopt;
            naikRevisi();
        },
        false, _barLampiran);
    hapus->setObjectName(QStringLiteral("hapusLampiran"));
    hl->addWidget(hapus);
    _barLampiran->hide();
    v->addWidget(_barLampiran);

    auto *bawah = new QWidget(this);
    auto *hb = new QHBoxLayout(bawah);
    hb->setContentsMargins(0, 0, 12, 8);
    hb->setSpacing(0);
    _kolom = new KolomPesan(
        [hidup] {
            if (hidup)
                hidup->kirim();
        },
        bawah);
    hb->addWidget(_kolom, 1);
    // Button and Enter key call the same kirim. Bottom alignment keeps the button beside the last
    // line while the field grows.
    hb->addWidget(new TombolKirim(
                      [hidup] {
                          if (hidup)
                              hidup->kirim();
                      },
                      bawah),
                  0, Qt::AlignBottom);
    hb->setAlignment(Qt::AlignBottom);
    v->addWidget(bawah);

    _pantau = ChatStore::revisi.addNotifier([this] { _jadwalkan(); });
    _pantauDraf = ChatStore::lampiranDraf.addNotifier([this] { _jadwalkan(); });
    // What the store already holds for this room is shown at once; the load started next refreshes
    // it.
    segarkan();
    QCoro::Task<void> t = muat(false);
    Q_UNUSED(t);
}

chat::Percakapan::~Percakapan()
{
    // Both subscriptions end before the members and child widgets are torn down, so a store change
    // in between cannot call into a half-destroyed view.
    _pantau = QPropertyNotifier();
    _pantauDraf = QPropertyNotifier();
}

void chat::Percakapan::_jadwalkan()
{
    // Both notifiers come through here with the same flag, so a draft change and a revision in the
    // same turn cost one refresh.
    jadwalSekali(this, _dijadwalkan, [this] { segarkan(); });
}

QString chat::Percakapan::isiTampil() const
{
    // Names the visible state in the same order of precedence as segarkan sets it: error, loading,
    // empty, messages.
    if (!_wadahGalat->isHidden())
        return QStringLiteral("galat");
    if (!_putar->isHidden())
        return QStringLiteral("memuat");
    if (!_teksKosong->isHidden())
        return QStringLiteral("kosong");
    return QStringLiteral("pesan");
}

QCoro::Task<void> chat::Percakapan::muat(bool lebihLama)
{
    // The view may be closed and deleted while the load is suspended; after the co_await nothing
    // of this object may be touched before this pointer has been checked.
    QPointer<Percakapan> hidup(this);
    _memuat = true;
    // A retry clears the old error first, so the refresh below swaps the error text for the
    // spinner if there are no messages.
    _galat = std::nullopt;
    segarkan();
    // Session and room are copied into the coroutine, because the code after the suspension uses
    // the room even when the view, and its members with it, is gone.
    const UserSession sesi = _session;
    const QString ruang = _ruang;
    std::optional<QString> galat;
    try {
        QCoro::Task<void> t = ChatStore::muatPesan(sesi, ruang, lebihLama);
        co_await std::move(t);
        ChatStore::tandaiDibaca(ruang);
    } catch (...) {
        // Whatever was thrown becomes one general text. It stays in a local until the view is
        // known to be alive.
        galat = QStringLiteral("Gagal memuat pesan. Periksa koneksi lalu coba lagi.");
    }
    if (!hidup)
        co_return;
    _galat = galat;
    // Error and loading flag are set together before one refresh, so there is no moment with
    // neither spinner nor error.
    _memuat = false;
    segarkan();
    // Focus goes to the field after a first load only: fetching older messages happens while the
    // user scrolls, and a hidden panel must not take the keyboard.
    if (!lebihLama && isVisible())
        _kolom->edit()->setFocus(Qt::OtherFocusReason);
}

void chat::Percakapan::kirim()
{
    // Text and attachment are copied before the field and the draft are cleared below; in the
    // other order there would be nothing left to send.
    const QString teks = _kolom->teks();
    const std::optional<LampiranChat> lampiran = ChatStore::lampiranDraf.value();
    // Blank text alone is not sent, but an attachment may go without text. The text is passed on
    // as typed; trimming serves this test only.
    if (teks.trimmed().isEmpty() && !lampiran)
        return;
    _kolom->kosongkan();
    // The draft is emptied as it is sent, otherwise it would be attached to the next message too.
    ChatStore::lampiranDraf = std::nullopt;
    _kolom->edit()->setFocus(Qt::OtherFocusReason);
    _daftar->keBawah();
    QCoro::Task<bool> t = ChatStore::kirim(_session, _ruang, teks, lampiran);
    Q_UNUSED(t);
}

void chat::Percakapan::segarkan()
{
    // The open room is read while it is shown (the store leaves it unread while the window is
    // not in front).
    if (ChatStore::terbuka.value() && ChatStore::belum(_ruang) > 0)
        ChatStore::tandaiDibaca(_ruang);

    if (_grup) {
        _kepala->setJudul(ChatStore::judul(_ruang));
        _kepala->setSub(_ruang == u"semua" ? QStringLiteral("Semua orang di perusahaan")
                                           : QStringLiteral("Grup bagian"));
    } else {
        // A private room's title is a person's name, so unlike a group title it goes through
        // judulNama. The subtitle joins position and status, or only the status if the position is
        // blank.
        _kepala->setJudul(judulNama(ChatStore::judul(_ruang)));
        const std::optional<QString> lawan = ChatStore::lawan(_ruang);
        const std::optional<PenggunaChat> orang = lawan ? ChatStore::orang(*lawan) : std::nullopt;
        QStringList bagian;
        if (orang && !orang->jabatan.trimmed().isEmpty())
            bagian.append(labelJabatanChat(orang->jabatan));
        // Somebody the store does not know is shown as offline.
        bagian.append(orang ? statusOrang(*orang) : QStringLiteral("offline"));
        _kepala->setSub(bagian.join(QStringLiteral(" · ")));
    }

    const QList<PesanChat> pesan = ChatStore::pesan(_ruang);
    const bool kosong = pesan.isEmpty();
    // Error, spinner and empty text all require that there are no messages, and the first that
    // applies wins. With three messages already held, a running or failed load leaves all three
    // false and the list stays on screen.
    const bool galat = _galat && kosong;
    const bool putar = !galat && _memuat && kosong;
    const bool teksKosong = !galat && !putar && kosong;
    _wadahGalat->setVisible(galat);
    if (galat)
        _teksGalat->setTeks(*_galat);
    _putar->setVisible(putar);
    _teksKosong->setVisible(teksKosong);
    if (teksKosong) {
        const std::optional<QString> lawan = ChatStore::lawan(_ruang);
        const bool lawanOnline = lawan && ChatStore::online().contains(*lawan);
        // In a private room with the other person not online, the text adds that the message is
        // kept until they open the app; groups and people online get the short version.
        _teksKosong->setTeks(_grup || lawanOnline
                                 ? QStringLiteral("Belum ada pesan. Tulis pesan pertama di bawah.")
                                 : QStringLiteral("Belum ada pesan. ") + judulNama(ChatStore::judul(_ruang)) +
                                       QStringLiteral(" sedang tidak membuka aplikasi, pesanmu tersimpan dan terbaca "
                                                      "saat ia membukanya."));
    }
    _daftar->setVisible(!kosong);
    // The user's id is handed over again each time, as it is read from the store and not kept by
    // this view.
    _daftar->setRuang(_grup, ChatStore::saya());
    // Tells the list whether older messages remain and whether a load is running, so loading older
    // ones shows inside the list and not as the central spinner.
    _daftar->setAdaLagi(ChatStore::adaLagi(_ruang), _memuat);
    _daftar->setPesan(pesan);

    const std::optional<LampiranChat> draf = ChatStore::lampiranDraf.value();
    _barLampiran->setVisible(draf.has_value());
    if (draf)
        _teksLampiran->setTeks(draf->sub.isEmpty() ? draf->judul : draf->judul + QStringLiteral(" · ") + draf->sub);
}

// ---------------------------------------------------------------------------------------------
// PanelChat

namespace {

constexpr int kLebarKartu = 420;
constexpr int kRadiusKartu = 24;

} // namespace

PanelChat::PanelChat(UserSession session, RegistriHal::BukaLampiranChat bukaLampiran, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _bukaLampiran(std::move(bukaLampiran))
{
    setObjectName(QStringLiteral("panelChat"));
    setAttribute(Qt::WA_TranslucentBackground);
    _wadah = new QWidget(this);
    _wadah->setObjectName(QStringLiteral("isiPanelChat"));
    // The opacity effect is switched on only while the fade is below 1, because drawing the whole
    // card through an effect goes by way of an extra pixmap at each repaint.
    auto *efek = new QGraphicsOpacityEffect(_wadah);
    efek->setOpacity(1);
    efek->setEnabled(false);
    _wadah->setGraphicsEffect(efek);

    // The slide runs from 0 (out of the window) to 1 (at rest). The same animation played
    // backwards is the exit.
    _animGeser.setDuration(300);
    _animGeser.setEasingCurve(motion::kurva());
    _animGeser.setStartValue(0.0);
    _animGeser.setEndValue(1.0);
    connect(&_animGeser, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _setNilai(v.toReal()); });
    connect(&_animGeser, &QVariantAnimation::finished, this, [this] {
        // Finished also comes at the end of the opening, so the panel is hidden only if it is
        // meant to be closed. Hidden, it no longer covers the pages below.
        if (!ChatStore::terbuka.value())
            hide();
    });
    _animPudar.setDuration(180);
    _animPudar.setStartValue(0.0);
    _animPudar.setEndValue(1.0);
    connect(&_animPudar, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _opasitas = v.toReal();
        // The effect covers the child widgets only; the card's background is painted by the panel
        // itself, hence the update below with the same opacity.
        if (auto *e = qobject_cast<QGraphicsOpacityEffect *>(_wadah->graphicsEffect())) {
            e->setOpacity(_opasitas);
            e->setEnabled(_opasitas < 1);
        }
        update();
    });
    _animSilang.setDuration(180);
    _animSilang.setStartValue(1.0);
    _animSilang.setEndValue(0.0);
    connect(&_animSilang, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // dynamic_cast is needed because BayangTampilan has no Q_OBJECT, so qobject_cast cannot
        // name it.
        if (auto *b = dynamic_cast<BayangTampilan *>(_keluar.data()))
            b->setOpasitas(v.toReal());
    });
    connect(&_animSilang, &QVariantAnimation::finished, this, [this] {
        if (_keluar)
            _keluar->deleteLater();
    });

    _pantauTerbuka = ChatStore::terbuka.addNotifier([this] { _ikutiTerbuka(); });
    _pantauRuang = ChatStore::ruangTerbuka.addNotifier([this] { _tampilkan(); });
    // A message from someone else while the window is not in front: the task bar asks for
    // attention (the store counts it unread and announces it).
    _pantauMasuk = ChatStore::masuk.addNotifier([this] {
        if (ChatStore::masuk.value() && !ChatStore::jendelaAktif() && window()) {
            ++_jumlahPeringatan;
            QApplication::alert(window());
        }
    });

    // The starting state is taken over without animation: a panel created while the chat is open
    // stands at rest at once.
    _nilai = ChatStore::terbuka.value() ? 1 : 0;
    _opasitas = _nilai;
    setVisible(ChatStore::terbuka.value());
    _tampilkan();
    // After the first frame: the summary, unless one is loaded already.
    QPointer<PanelChat> hidup(this);
    QTimer::singleShot(0, this, [hidup] {
        // Checked when the timer fires and not when it is set, since the summary may have arrived
        // in the meantime.
        if (hidup && !ChatStore::siap()) {
            QCoro::Task<void> t = ChatStore::muatRingkas(hidup->_session);
            Q_UNUSED(t);
        }
    });
}

PanelChat::~PanelChat()
{
    // Ends the subscriptions first, so no store change reaches the panel while its views and
    // animations are being destroyed.
    _pantauTerbuka = QPropertyNotifier();
    _pantauRuang = QPropertyNotifier();
    _pantauMasuk = QPropertyNotifier();
}

QWidget *PanelChat::buat(QWidget *induk, const UserSession &session, RegistriHal::BukaLampiranChat bukaLampiran)
{
    return new PanelChat(session, std::move(bukaLampiran), induk);
}

void PanelChat::setBaru(bool baru)
{
    if (baru == _baru)
        return;
    _baru = baru;
    _tampilkan();
}

void PanelChat::_tampilkan()
{
    const std::optional<QString> ruang = ChatStore::ruangTerbuka.value();
    // An open room takes precedence over the picker, and the room list is what remains when
    // neither is asked for.
    Tampilan jenis = ruang ? Tampilan::Percakapan : (_baru ? Tampilan::Orang : Tampilan::Ruang);
    // The room is part of the comparison: moving from one room to another keeps the same kind of
    // view but needs a new Percakapan, while setting the same state again keeps the view and its
    // half-typed text.
    if (_tampil && jenis == _jenis && ruang == _ruangTampil)
        return;
    QPointer<PanelChat> hidup(this);
    QWidget *baru = nullptr;
    switch (jenis) {
    case Tampilan::Percakapan:
        baru = new chat::Percakapan(_session, *ruang, _bukaLampiran, _wadah);
        break;
    case Tampilan::Orang:
        baru = new chat::PilihOrang(
            [hidup] {
                if (hidup)
                    hidup->setBaru(false);
            },
            [hidup](const QString &id) {
                if (!hidup)
                    return;
                // Set directly and not through setBaru, which would first build a room list just
                // to replace it a moment later. The next line triggers the one switch, and going
                // back from the conversation then leads to the room list.
                hidup->_baru = false;
                ChatStore::ruangTerbuka = ruangPribadi(ChatStore::saya(), id);
            },
            _wadah);
        break;
    case Tampilan::Ruang:
        baru = new chat::DaftarRuang(
            [hidup] {
                if (hidup)
                    hidup->setBaru(true);
            },
            _wadah);
        break;
    }
    // The view that leaves fades out over the new one (180 ms).
    if (_tampil) {
        // At most one leaving picture exists; a quick second switch drops the previous one, and
        // the QPointer becomes null by itself.
        if (_keluar)
            delete _keluar;
        // A picture is only taken if there is something to see; a hidden panel switches without a
        // fade. It has to be grabbed before the old view is deleted below.
        if (isVisible() && _wadah->width() > 0) {
            auto *bayang = new BayangTampilan(_tampil->grab(), _wadah);
            bayang->setGeometry(_tampil->geometry());
            _keluar = bayang;
        }
        delete _tampil;
    }
    _jenis = jenis;
    _ruangTampil = ruang;
    _tampil = baru;
    baru->setGeometry(_wadah->rect());
    baru->show();
    if (_keluar) {
        // The new view was created later and would otherwise cover the picture.
        _keluar->raise();
        _keluar->show();
        // start does nothing on an animation that is already running, so it is stopped first to
        // fade the new picture from full opacity.
        _animSilang.stop();
        _animSilang.start();
    }
}

QRect PanelChat::kotakKartu() const
{
    if (Layar::sempit(this))
        return rect();
    // At most 420 px wide, with 14 px free on each side. A 1000 x 700 panel gives a card at x 566,
    // y 8, 420 wide and 678 high; a 400 px wide one gives 372 at x 14.
    const int w = std::min(kLebarKartu, width() - 28);
    return QRect(width() - 14 - w, 8, w, std::max(0, height() - 8 - 14));
}

void PanelChat::_tata()
{
    QRect k = kotakKartu();
    // Shifts the card right by the part of the way still to go. Closed, a 420 px card moves 454
    // px, from 566 to 1020 in a 1000 px panel; the extra 8 percent is what carries it past the
    // margin.
    k.translate(qRound((1 - _nilai) * 1.08 * k.width()), 0);
    // The content is inset by 4 px within the floating card; on narrow windows it fills the whole
    // area.
    const int tepi = Layar::sempit(this) ? 0 : 4;
    _wadah->setGeometry(k.adjusted(tepi, tepi, -tepi, -tepi));
    if (_tampil)
        _tampil->setGeometry(_wadah->rect());
    // The leaving picture follows the geometry as well, so it stays over the new view if the panel
    // slides during the fade.
    if (_keluar)
        _keluar->setGeometry(_wadah->rect());
}

void PanelChat::_setNilai(qreal v)
{
    _nilai = v;
    // Moves the content, while the repaint moves the background; the two are placed separately
    // from the same _nilai and must change together.
    _tata();
    update();
}

void PanelChat::_ikutiTerbuka()
{
    const bool buka = ChatStore::terbuka.value();
    if (buka) {
        show();
        raise();
        // The notice card (and the task loader) stay above the panel.
        if (parentWidget())
            for (QObject *o : parentWidget()->children())
                if (auto *w = qobject_cast<QWidget *>(o); w && w != this && w->property("diAtasPanelChat").toBool())
                    w->raise();
        // A conversation that was already built keeps its view while the panel is closed, so
        // opening puts the keyboard focus back in its field.
        if (_jenis == Tampilan::Percakapan)
            if (auto *p = qobject_cast<chat::Percakapan *>(_tampil.data())) {
                QPointer<QWidget> kolom = p->kolom()->edit();
                QTimer::singleShot(0, this, [kolom] {
                    if (kolom)
                        kolom->setFocus(Qt::OtherFocusReason);
                });
            }
    }
    _animGeser.stop();
    _animPudar.stop();
    // One pair of animations serves both ways: backwards the values run from 1 to 0.
    _animGeser.setDirection(buka ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    _animPudar.setDirection(buka ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (!isVisible() && !buka) {
        _setNilai(0);
        return;
    }
    // From where it is now, so a close during the opening turns back at once.
    _animGeser.setCurrentTime(qRound(_animGeser.duration() * (buka ? _nilai : _nilai)));
    _animGeser.start();
    _animPudar.setCurrentTime(qRound(_animPudar.duration() * _opasitas));
    _animPudar.start();
    // The open room is read now that it is shown.
    if (buka)
        if (const std::optional<QString> r = ChatStore::ruangTerbuka.value(); r && ChatStore::belum(*r) > 0)
            ChatStore::tandaiDibaca(*r);
}

void PanelChat::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The card is anchored to the right edge and its height follows the panel, so its place is
    // worked out again on each resize.
    _tata();
}

void PanelChat::paintEvent(QPaintEvent *)
{
    if (_nilai <= 0 && _opasitas <= 0)
        return;
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The fade of the background is applied here by the painter, matching the effect on _wadah
    // that fades the content.
    p.setOpacity(_opasitas);
    QRectF k = kotakKartu();
    // The same shift as in _tata, so that background and content travel together.
    k.translate((1 - _nilai) * 1.08 * k.width(), 0);
    if (Layar::sempit(this))
        p.fillRect(k, t.permukaan);
    else
        lukisKartu(p, k, t, kRadiusKartu, t.permukaan, Bayangan::menu());
}

void PanelChat::mousePressEvent(QMouseEvent *e)
{
    // A tap outside the card closes the panel.
    if (!kotakKartu().contains(e->position().toPoint()))
        ChatStore::terbuka = false;
    // Accepted wherever it lands, so the press does not travel on to the parent widget.
    e->accept();
}

void PanelChat::keyPressEvent(QKeyEvent *e)
{
    // A key that the focused child does not use is passed up its parents, so Escape typed in a
    // field can arrive here too.
    if (e->key() == Qt::Key_Escape) {
        ChatStore::terbuka = false;
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace lotwise
