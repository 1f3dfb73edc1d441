/*
 * Shows an account's bookings as a filterable, sortable table with summary tiles above it and a
 * detail drawer beside it. _muat fetches the rows, _jalankan stores them in _data, and _perbarui
 * redraws the filter bar, tiles, header and body from that list. Changing the period or project
 * goes through segarkan and fetches again; search, status, payment method and sorting only rework
 * the rows already held. Every load carries a generation number, and just the newest may write its
 * result into the page. Work that waits holds a QPointer to the page and checks it on resuming,
 * because the page may be gone by then.
 */
#include "screens/booking/booking_list_screen.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "ikon.h"
#include "screens/booking/booking_detail_drawer.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/dialog_rentang.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"

namespace lotwise {

using booking::BarisBooking;
using booking::Kolom;

namespace booking {

// The search field of the filter bar: a label, a search icon and one line of text on the field
// fill, as tall as the picker fields beside it.
class KolomCari : public QWidget {
public:
    KolomCari(std::function<void(const QString &)> onChanged, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("booking.cari"));
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        _edit = new QLineEdit(this);
        _edit->setObjectName(QStringLiteral("booking.cari.edit"));
        _edit->setFrame(false);
        _edit->setPlaceholderText(QStringLiteral("No. booking, nama, HP, blok, atau marketing"));
        QPalette pal = _edit->palette();
        // The line edit's own background is made transparent so that the rounded fill drawn by
        // paintEvent shows through behind the text.
        pal.setColor(QPalette::Base, Qt::transparent);
        _edit->setPalette(pal);
        _edit->setFont(Tema::aktif().fontPx(14.5));
        // Its own font does not follow the application's: the text and the placeholder follow
        // the text size here.
        connect(&Tema::aktif(), &Tema::berubah, _edit, [e = _edit] { e->setFont(Tema::aktif().fontPx(14.5)); });
        // textChanged also fires when the text is set from code, so a programmatic change filters
        // the list just as typing does.
        connect(_edit, &QLineEdit::textChanged, this, [f = std::move(onChanged)](const QString &t) {
            if (f)
                f(t);
        });
    }
    QLineEdit *edit() const { return _edit; }
    QSize sizeHint() const override { return {280, kTinggi}; }
    QSize minimumSizeHint() const override { return {120, kTinggi}; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        // The text starts at 46: 14 of margin, 20 of icon and a gap of 12. With 14 kept free on
        // the right, a field 280 wide leaves 220 for the text. The lower bound of 0 keeps a very
        // narrow field from giving a negative width.
        _edit->setGeometry(46, 24, std::max(0, width() - 46 - 14), 26);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(_edit->hasFocus() ? QPen(t.aksen, 1.4) : Qt::NoPen);
        p.setBrush(t.isian);
        // The inset of 0.7 is half of the 1.4 focus pen, so the outline lies wholly inside the
        // widget and is not cut at its edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 12, 12);
        lukisIkonMaterial(p, QRectF(14, kTinggi / 2.0 - 10, 20, 20), QStringLiteral("search"), t.teksSekunder, 20);
        const QFont fl = Tema::aktif().fontPx(11.5, 500);
        p.setFont(fl);
        p.setPen(t.teksRedup);
        p.drawText(QRectF(46, 8, width() - 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cari"));
    }
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            update();
        return QWidget::event(e);
    }

private:
    static constexpr int kTinggi = 56;
    QLineEdit *_edit;
};

// The label of a tile, painted from the tokens (at 75 % of the text on the accent when the
// tile is highlighted).
class LabelUbin : public QWidget {
public:
    LabelUbin(const QString &teks, bool sorot, qreal ukuran, QWidget *parent)
        : QWidget(parent)
        , _teks(teks)
        , _sorot(sorot)
        , _ukuran(ukuran)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // With the Ignored policy the layout does not use the text's width, so a long label cannot
        // widen its tile; paintEvent elides the text to whatever width it gets.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    const QString &teks() const { return _teks; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(Tema::aktif().fontPx(_ukuran));
        return {int(std::ceil(fm.horizontalAdvance(_teks))), int(std::ceil(fm.height()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        const QFont f = Tema::aktif().fontPx(_ukuran);
        p.setFont(f);
        p.setPen(_sorot ? alfa(t.diAtasAksen, 0.75) : t.teksSekunder);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f).elidedText(_teks, Qt::ElideRight, width()));
    }

private:
    QString _teks;
    bool _sorot;
    qreal _ukuran;
};

// One summary tile: a card with the icon, and the label over the counting value.
class Ubin : public Kartu {
public:
    Ubin(const QString &label, const QString &ikon, WarnaTema warnaNilai, WarnaTema warnaIkon, bool sorot, bool sempit,
         AngkaAnimasi::Format format, QWidget *parent = nullptr)
        : Kartu(parent, [sorot] {
            // The style has to exist before the Kartu base is constructed, so it is put together
            // in a lambda that is called right in the initializer list.
            GayaKartu g;
            if (sorot)
                g.warna = WarnaTema(&Tok::aksen);
            return g;
        }())
    {
        setObjectName(QStringLiteral("booking.ubin.") + label);
        const int ruang = sempit ? 14 : 18;
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(ruang, ruang, ruang, ruang);
        h->setSpacing(sempit ? 10 : 12);
        h->addWidget(new IkonLabel(ikon, sempit ? 18 : 22, warnaIkon, this), 0, Qt::AlignVCenter);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        _label = new LabelUbin(label, sorot, sempit ? 12 : 12.5, this);
        v->addWidget(_label);
        GayaAngka ga;
        ga.ukuran = sempit ? 17 : 20;
        ga.bobot = 700;
        ga.warna = warnaNilai;
        ga.jarak = -0.4;
        ga.susut = sempit;
        _angka = new AngkaAnimasi(0, std::move(format), this, ga);
        _angka->setObjectName(QStringLiteral("booking.ubin.nilai"));
        v->addWidget(_angka);
        h->addLayout(v, 1);
    }
    AngkaAnimasi *angka() const { return _angka; }
    QString label() const { return _label->teks(); }

private:
    LabelUbin *_label;
    AngkaAnimasi *_angka;
};

} // namespace booking

namespace {

using booking::KolomCari;
using booking::Ubin;

constexpr int kBarisAwal = 30;   // rows built at once; the rest as they scroll into view
constexpr int kBarisTambah = 20; // rows added each time the end comes near
constexpr int kBarisAnimasi = 14;
// The gap above and below the summary tiles.
constexpr int kJarakUbin = 16;
const QString kSemuaProyek = QStringLiteral("Semua proyek saya");
// The menu value of the entry for all projects. _bukaMenuProyek turns it back into an empty
// project id, so it must never equal a real one.
const QString kNilaiSemua = QStringLiteral("*semua*");

// A task that is finished at once: the project field's callback has to return a task even when the
// page is gone.
QCoro::Task<void> selesai()
{
    co_return;
}

// Compares by character code, not by the rules of a language: "Z" comes before "a". The text
// columns and the list of payment methods share this order.
int bandingTeks(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

// ---------------------------------------------------------------------------------------------

BookingListScreen::PilihRentang &BookingListScreen::pemilihRentang()
{
    // The function is handed out by reference, so assigning to it replaces the range dialog for
    // every booking list in the process. An empty function makes pilihPeriode ignore the choice of
    // a custom range.
    static PilihRentang f = [](QWidget *konteks, PilihanRentang pilihan) {
        return dialogRentang(konteks, pilihan, QStringLiteral("Pilih periode tanggal booking"),
                             QStringLiteral("booking"));
    };
    return f;
}

KontenShell *BookingListScreen::halaman(const UserSession &session, std::optional<QString> proyekId,
                                        std::optional<QString> bookingId)
{
    return new KontenShell(Hal::booking, new BookingListScreen(session, std::move(proyekId), std::move(bookingId)));
}

// _api is built from the member _session, as the argument has been moved from by then, and _master
// from _api. Members are initialized in the order of their declaration, so the class must keep
// declaring these three in this order.
BookingListScreen::BookingListScreen(UserSession session, std::optional<QString> proyekId,
                                     std::optional<QString> bookingId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_unique<MasterData>(_api))
    , _proyekId(proyekId.value_or(QString()))
    , _bookingId(std::move(bookingId))
{
    setObjectName(QStringLiteral("bookingList"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The widgets must exist before either load starts: both end in methods that write to the
    // project field, the bar and the body.
    _bangun();
    _muatProyek();
    // The same steps as in segarkan, except that this first load is also told whether a booking is
    // to be opened once its rows are there.
    ++_generasi;
    _memuat = true;
    _perbarui();
    _jalankan(_generasi, _bookingId.has_value());
}

BookingListScreen::~BookingListScreen() = default;

QWidget *BookingListScreen::fieldCari() const
{
    return _fieldCari;
}

BookingDetailDrawer *BookingListScreen::laci() const
{
    return _laci;
}

// ---- load

QCoro::Task<QList<BookingRingkas>> BookingListScreen::_muat()
{
    QPointer<BookingListScreen> hidup(this);
    // A copy of the shared pointer keeps the client alive while the request is pending, even if
    // the page and its own pointer are destroyed meanwhile.
    const std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<QSet<QString>> tIds = _master->aksesIds();
    const QSet<QString> ids = co_await std::move(tIds);
    if (!hidup)
        co_return {};
    // An account without projects ends as a failed load: _jalankan catches the exception and shows
    // its message in place of the rows.
    if (ids.isEmpty())
        throw ApiException(QStringLiteral("Akun Anda belum punya akses ke proyek mana pun."));
    // A project the account cannot reach falls back to all of its projects. With access to P1 and
    // P2 and P9 asked for, _proyekId becomes empty here, and the _perbarui that follows the load
    // shows the change in the field.
    if (!_proyekId.isEmpty() && !ids.contains(_proyekId))
        _proyekId.clear();
    const std::optional<RentangTanggal> r = rentang();
    // With access to a single project the request names it, though _proyekId stays empty and the
    // field goes on showing all projects. With two or more and none picked, the request carries an
    // empty id.
    QString minta = _proyekId;
    if (minta.isEmpty() && ids.size() == 1)
        minta = *ids.cbegin();
    QCoro::Task<QList<BookingRingkas>> tBaris =
        r ? api->fetchBooking(minta, r->awal, r->akhir) : api->fetchBooking(minta);
    const QList<BookingRingkas> baris = co_await std::move(tBaris);
    if (!hidup)
        co_return {};
    // Only rows of projects the account may see are kept, whatever the answer holds; this matters
    // most when the request named no project.
    QList<BookingRingkas> hasil;
    for (const BookingRingkas &b : baris)
        if (ids.contains(b.proyekId))
            hasil.append(b);
    co_return hasil;
}

// Runs one load and publishes its outcome if no newer load has begun. The callers drop the
// returned task, so nobody would see an exception: failures are caught here and kept as text, an
// ApiException with its own message and anything else with a general one.
QCoro::Task<void> BookingListScreen::_jalankan(int generasi, bool bukaId)
{
    QPointer<BookingListScreen> hidup(this);
    QList<BookingRingkas> baris;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<BookingRingkas>> t = _muat();
        baris = co_await std::move(t);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const std::exception &) {
        galat = QStringLiteral("Terjadi kesalahan tak terduga.");
    }
    if (!hidup)
        co_return;
    // The first load opens the asked booking even when a reload has replaced it meanwhile.
    const auto bukaDiminta = [&] {
        // Searches the rows of this very load, not _data, which is why it also works for a load
        // that has been replaced. A failed load, or an id that is not among the rows, opens
        // nothing.
        if (!bukaId || galat || !_bookingId)
            return;
        for (const BookingRingkas &b : std::as_const(baris))
            if (b.id == *_bookingId) {
                buka(b);
                break;
            }
    };
    // Example: load 1 is still waiting when segarkan starts load 2. Load 1 comes back with 1
    // against a _generasi of 2 and leaves _data, _galat and _memuat alone, so the page stays busy
    // until load 2 has ended.
    if (generasi != _generasi) {
        bukaDiminta();
        co_return;
    }
    _memuat = false;
    _galat = galat;
    // The update time is that of the rows shown: a replaced load leaves it, a failed one clears it.
    if (galat)
        baris.clear();
    _h->setDimuat(galat ? std::nullopt : std::optional<QDateTime>(QDateTime::currentDateTime()));
    // After a failure this empties the list, and _bangunBadan relies on that: it shows the error
    // only while _data is empty.
    _data = baris;
    _pernahSelesai = true;
    ++_jumlahSelesai;
    _perbarui();
    bukaDiminta();
    // Sent last, when the page already shows the result, and after failures too. A replaced load
    // does not send it.
    emit selesaiMuat();
}

// Not the page base's project loading: this list starts on all of the account's projects (or the
// one asked for) and never picks the first, so the projects are only read for the menu's names.
QCoro::Task<void> BookingListScreen::_muatProyek()
{
    QPointer<BookingListScreen> hidup(this);
    try {
        QCoro::Task<QList<Proyek>> t = _master->proyekAkses();
        QList<Proyek> daftar = co_await std::move(t);
        if (!hidup)
            co_return;
        _proyekList = std::move(daftar);
        _perbaruiProyek();
    } catch (const std::exception &) {
        // The picker keeps only "Semua proyek saya".
    }
}

// Raising the generation turns any load still running into a stale one. _data is left as it is, so
// the rows held stay visible under the busy layer until the new ones arrive.
void BookingListScreen::segarkan()
{
    ++_generasi;
    _memuat = true;
    _perbarui();
    _jalankan(_generasi, false);
}

// ---- derived lists

std::optional<RentangTanggal> BookingListScreen::rentang(const QDate &hariIni) const
{
    return rentangPeriode(_periode, hariIni, _rentangKustom);
}

// Keeps the rows that pass the status, the payment method and the search, in their given order.
// Each word of the search must occur somewhere in teksCari, in any order: "budi a1" needs both
// "budi" and "a1". The words are lowered and matched case-sensitively, so teksCari has to give
// lower-case text. With pakaiStatus false the status is left out, as the counts on the status
// chips need it.
QList<BookingRingkas> BookingListScreen::saring(const QList<BookingRingkas> &baris, bool pakaiStatus) const
{
    // Split at any white space, the non-breaking and wide blanks of pasted text included.
    static const QRegularExpression spasi(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList token = _cari.toLower().split(spasi, Qt::SkipEmptyParts);
    QList<BookingRingkas> hasil;
    for (const BookingRingkas &b : baris) {
        if (pakaiStatus && _status && b.status != _status)
            continue;
        if (_caraBayar && b.caraBayar != *_caraBayar)
            continue;
        if (!token.isEmpty()) {
            const QString teks = b.teksCari();
            if (!std::all_of(token.cbegin(), token.cend(), [&teks](const QString &t) { return teks.contains(t); }))
                continue;
        }
        hasil.append(b);
    }
    return hasil;
}

// Returns a sorted copy and leaves the argument alone. Rows without a date follow from the
// difference of two flags: 0 - 1 = -1 puts a row without one before a dated row when ascending,
// and two rows without a date are equal.
QList<BookingRingkas> BookingListScreen::urutkan(const QList<BookingRingkas> &baris) const
{
    QList<BookingRingkas> hasil = baris;
    const Kolom kolom = _kolom;
    const auto banding = [kolom](const BookingRingkas &a, const BookingRingkas &b) -> int {
        switch (kolom) {
        case Kolom::tanggal:
            // A row without a date counts as the earliest.
            if (!a.tanggal || !b.tanggal)
                return int(a.tanggal.has_value()) - int(b.tanggal.has_value());
            return *a.tanggal < *b.tanggal ? -1 : (*b.tanggal < *a.tanggal ? 1 : 0);
        case Kolom::konsumen:
            return bandingTeks(a.konsumen, b.konsumen);
        case Kolom::unit:
            // Compared as text, so within one cluster block "A10" comes before "A2".
            return bandingTeks(a.cluster + u' ' + a.blok, b.cluster + u' ' + b.blok);
        case Kolom::marketing:
            return bandingTeks(a.marketing, b.marketing);
        case Kolom::caraBayar:
            return bandingTeks(a.caraBayar, b.caraBayar);
        case Kolom::total:
            // Compared rather than subtracted, since the difference of two prices could exceed the
            // int this function returns.
            return a.harga < b.harga ? -1 : (a.harga > b.harga ? 1 : 0);
        case Kolom::status:
            return bandingTeks(a.statusLabel, b.statusLabel);
        }
        return 0;
    };
    // Descending order swaps the arguments instead of reversing the result. Together with the
    // stable sort, rows that are equal in the chosen column keep their loaded order in both
    // directions.
    const bool turun = _turun;
    std::stable_sort(hasil.begin(), hasil.end(), [&banding, turun](const BookingRingkas &a, const BookingRingkas &b) {
        return turun ? banding(b, a) < 0 : banding(a, b) < 0;
    });
    return hasil;
}

QList<BookingRingkas> BookingListScreen::tampil() const
{
    return urutkan(saring(_data));
}

// Taken from all loaded rows, not from the filtered ones, so picking one method does not make the
// others vanish from the filter. The set has no fixed order, hence the sort.
QStringList BookingListScreen::namaCaraBayar() const
{
    QSet<QString> ada;
    for (const BookingRingkas &b : _data)
        if (!b.caraBayar.isEmpty())
            ada.insert(b.caraBayar);
    QStringList hasil(ada.cbegin(), ada.cend());
    std::sort(hasil.begin(), hasil.end(), [](const QString &a, const QString &b) { return bandingTeks(a, b) < 0; });
    return hasil;
}

// The values in the order in which _perbaruiUbin creates the tiles: number of bookings, total,
// active, contracts.
QList<qint64> BookingListScreen::nilaiUbin() const
{
    QList<qint64> hasil;
    for (const Ubin *u : _ubin)
        hasil.append(u->angka()->nilai());
    return hasil;
}

QList<BarisBooking *> BookingListScreen::barisTampil() const
{
    QList<BarisBooking *> hasil;
    for (const QPointer<BarisBooking> &b : _baris)
        if (b)
            hasil.append(b);
    return hasil;
}

// ---- filters

QList<FilterAktif> BookingListScreen::aktif()
{
    // The period always has an entry here; status and payment method have one only while they are
    // set. The callback of those two clears the filter it stands for.
    QPointer<BookingListScreen> hidup(this);
    QList<FilterAktif> hasil;
    hasil.append(filterPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    }));
    if (_status)
        hasil.append({_status->label(), [hidup] {
                          if (hidup)
                              hidup->pilihStatus(std::nullopt);
                      }});
    if (_caraBayar)
        hasil.append({*_caraBayar, [hidup] {
                          if (hidup)
                              hidup->pilihCaraBayar(std::nullopt);
                      }});
    return hasil;
}

QList<BagianFilter> BookingListScreen::bagian()
{
    QPointer<BookingListScreen> hidup(this);
    QList<BagianFilter> hasil;
    hasil.append(bagianPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    }));
    hasil.append({QStringLiteral("Status"), [hidup]() -> QWidget * {
                      // The chips are built when the bar calls this function, not when bagian
                      // runs, so they show the filters and counts of that moment. If the page has
                      // gone, an empty row is returned, as the caller expects a widget.
                      auto *deret = new DeretChip;
                      deret->setObjectName(QStringLiteral("booking.chipStatus"));
                      if (!hidup)
                          return deret;
                      // Counted without the status filter but with search and payment method
                      // applied, so each chip tells how many rows it would show. With 10 such
                      // rows, 4 of them cancelled, picking the cancelled chip still leaves 10 on
                      // the first one.
                      const QList<BookingRingkas> bebas = hidup->saring(hidup->_data, false);
                      deret->tambah(new ChipPil(
                          QStringLiteral("Semua"), !hidup->_status,
                          [hidup] {
                              if (hidup)
                                  hidup->pilihStatus(std::nullopt);
                          },
                          ribuan(bebas.size())));
                      for (StatusBooking s : {StatusBooking::booking, StatusBooking::batal, StatusBooking::kontrak,
                                              StatusBooking::peralihan}) {
                          const qsizetype n = std::count_if(bebas.cbegin(), bebas.cend(),
                                                            [s](const BookingRingkas &b) { return b.status == s; });
                          const bool pilih = hidup->_status == s;
                          deret->tambah(new ChipPil(
                              s.label(), pilih,
                              [hidup, s, pilih] {
                                  // A click on the chip already chosen clears the filter, so it
                                  // works as a switch.
                                  if (hidup)
                                      hidup->pilihStatus(pilih ? std::nullopt : std::optional<StatusBooking>(s));
                              },
                              ribuan(n)));
                      }
                      return deret;
                  }});
    // The section appears from two different names on. Rows with an empty payment method add no
    // name.
    if (namaCaraBayar().size() >= 2)
        hasil.append({QStringLiteral("Cara bayar"), [hidup]() -> QWidget * {
                          auto *deret = new DeretChip;
                          deret->setObjectName(QStringLiteral("booking.chipCaraBayar"));
                          if (!hidup)
                              return deret;
                          deret->tambah(new ChipPil(QStringLiteral("Semua"), !hidup->_caraBayar, [hidup] {
                              if (hidup)
                                  hidup->pilihCaraBayar(std::nullopt);
                          }));
                          for (const QString &nama : hidup->namaCaraBayar()) {
                              const bool pilih = hidup->_caraBayar == nama;
                              deret->tambah(new ChipPil(nama, pilih, [hidup, nama, pilih] {
                                  if (hidup)
                                      hidup->pilihCaraBayar(pilih ? std::nullopt : std::optional<QString>(nama));
                              }));
                          }
                          return deret;
                      }});
    return hasil;
}

// Sets the period and loads again. For a custom range the dialog is awaited first; if it ends
// without a range, the old period and range stay and nothing is loaded. The other periods reach
// segarkan without waiting.
QCoro::Task<void> BookingListScreen::pilihPeriode(Periode p)
{
    QPointer<BookingListScreen> hidup(this);
    if (p == Periode::kustom) {
        // A copy, so that replacing the shared function while the dialog is open does not destroy
        // the one still in use.
        const PilihRentang pemilih = pemilihRentang();
        if (!pemilih)
            co_return;
        QCoro::Task<std::optional<RentangTanggal>> t =
            pemilih(this, pilihanRentang(QDateTime::currentDateTime(), _rentangKustom));
        const std::optional<RentangTanggal> r = co_await std::move(t);
        if (!hidup || !r)
            co_return;
        _rentangKustom = r;
    }
    _periode = p;
    segarkan();
}

// An empty id stands for all projects of the account. The project is part of the request, so the
// change needs a new load and not just a redraw.
void BookingListScreen::pilihProyek(const QString &id)
{
    _proyekId = id;
    segarkan();
}

void BookingListScreen::setCari(const QString &teks)
{
    // Trimmed before the comparison: a blank typed after a word leaves the search as it was and
    // spares rebuilding the whole page.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    _perbarui();
}

void BookingListScreen::pilihStatus(std::optional<StatusBooking> s)
{
    _status = s;
    _perbarui();
}

void BookingListScreen::pilihCaraBayar(std::optional<QString> nama)
{
    _caraBayar = std::move(nama);
    _perbarui();
}

void BookingListScreen::klikKolom(Kolom k)
{
    if (k == _kolom) {
        _turun = !_turun;
    } else {
        _kolom = k;
        // A newly chosen column starts descending for date and total, with the newest or largest
        // first, and ascending for the text columns. A second click on the same column only turns
        // the direction.
        _turun = k == Kolom::tanggal || k == Kolom::total;
    }
    _perbarui();
}

// Clears status, payment method and period; the search text and the project stay. The redraw shows
// the cleared filters at once, and a new load follows only if the period was limited, since the
// other two never reach the request.
void BookingListScreen::reset()
{
    _status.reset();
    _caraBayar.reset();
    _perbarui();
    if (_periode != Periode::semua)
        pilihPeriode(Periode::semua);
}

// ---- drawer

KontenShell *BookingListScreen::_bingkai() const
{
    // Finds the shell by walking up the parents, so it gives null when the list is used without
    // one.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *k = qobject_cast<KontenShell *>(w))
            return k;
    return nullptr;
}

// Remembers the row and shows it in the drawer, which is created at the first call and reused
// afterwards. Without a shell the drawer becomes a hidden child of the list, so it still has an
// owner, and nothing is opened.
void BookingListScreen::buka(const BookingRingkas &baris)
{
    _dipilih = baris;
    KontenShell *bingkai = _bingkai();
    if (!_laci) {
        _laci = new BookingDetailDrawer(baris, _api);
        _laci->setObjectName(QStringLiteral("booking.laci"));
        if (bingkai) {
            bingkai->setLaci(_laci);
        } else {
            _laci->setParent(this);
            _laci->hide();
        }
    } else {
        _laci->setBaris(baris);
    }
    // Opened once this frame is drawn; nothing when the page has gone meanwhile.
    QPointer<BookingListScreen> hidup(this);
    QTimer::singleShot(0, this, [hidup] {
        if (!hidup)
            return;
        if (KontenShell *k = hidup->_bingkai())
            k->bukaLaci();
    });
}

// ---- building

void BookingListScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("booking");
    opsi.pesanMuat = QStringLiteral("Memuat data booking");
    opsi.panduanMuatUlang = false;
    opsi.tegakSelalu = true;
    opsi.barisSubjudul = 1;
    opsi.blokAtas = true;
    // Everything below is attached to this frame, so it has to be created first.
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<BookingListScreen> hidup(this);
    // The frame asks for the state through this function, so after a change of _memuat the title
    // must be refreshed, which _perbarui does.
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (hidup) {
            k.bisaMuatUlang = !hidup->_memuat;
            k.memuat = hidup->_memuat;
        }
        return k;
    });
    _h->pasangJudul(QStringLiteral("Data Booking"), [hidup] {
        if (hidup)
            hidup->segarkan();
    });

    // This list keeps its own project field and menu: its first entry is all of the account's
    // projects, the one it starts on.
    _fieldProyek =
        new PickerField(QStringLiteral("Proyek"), kSemuaProyek, kSemuaProyek, QStringLiteral("apartment"),
                        [hidup]() -> QCoro::Task<void> { return hidup ? hidup->_bukaMenuProyek() : selesai(); });
    _fieldProyek->setObjectName(QStringLiteral("booking.proyek"));
    _fieldCari = new KolomCari([hidup](const QString &t) {
        if (hidup)
            hidup->setCari(t);
    });
    _bar = new BarFilter(
        {_fieldProyek, _fieldCari}, {2, 3}, [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); },
        aktif(),
        [hidup] {
            if (hidup)
                hidup->reset();
        });
    _bar->setObjectName(QStringLiteral("booking.filter"));
    // The gaps above and below the tiles are the room their shadows keep (see _perbaruiUbin).
    _h->tambah(_bar, 1, QStringLiteral("booking.filter"), 0);

    // An empty holder for the tiles. _perbaruiUbin looks it up by this object name inside the
    // upper block, so the name must match in both places.
    auto *ringkasan = new QWidget;
    ringkasan->setObjectName(QStringLiteral("ringkasan"));
    ringkasan->setAttribute(Qt::WA_TranslucentBackground);
    auto *vr = new QVBoxLayout(ringkasan);
    vr->setContentsMargins(0, 0, 0, 0);
    _h->tambah(ringkasan, 2, QStringLiteral("booking.ringkasan"), 0, false);

    QWidget *isi = _h->isi();
    // Keeps the header's room free in the scrolled column, while the header itself is a child of
    // the viewport and is laid over this place.
    _tempatHeader = new QWidget(isi);
    _tempatHeader->setAttribute(Qt::WA_TranslucentBackground);
    _tempatHeader->setFixedHeight(booking::HeaderTabel::tinggiUntuk(Tema::aktif().data().skala));
    _h->lapis()->addWidget(_tempatHeader);

    _badan = new QWidget(isi);
    _badan->setObjectName(QStringLiteral("booking.badan"));
    _badan->setAttribute(Qt::WA_TranslucentBackground);
    _lapisBadan = new QVBoxLayout(_badan);
    _lapisBadan->setSpacing(0);
    _h->lapis()->addWidget(_badan);
    // The stretch takes the spare height, so a short list stays at the top instead of being spread
    // over the page.
    _h->lapis()->addStretch(1);

    _header = new booking::HeaderTabel(nullptr, 32, _tempatHeader->height(), _h->gulir()->viewport());
    _header->setObjectName(QStringLiteral("tabel"));
    _h->pasangKepalaLekat(_header, _tempatHeader);
    // The header's height follows the text scale.
    connect(&Tema::aktif(), &Tema::berubah, this, [this] {
        // The placeholder and the header must get the same height, or the rows would slide under
        // the header or leave a gap; only then is the header placed again.
        const int tinggi = booking::HeaderTabel::tinggiUntuk(Tema::aktif().data().skala);
        _tempatHeader->setFixedHeight(tinggi);
        _header->setTinggi(tinggi);
        _h->tataKepala();
    });
    connect(_h->gulir()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int nilai) {
        const QScrollBar *sb = _h->gulir()->verticalScrollBar();
        // More rows are built once less than one viewport height is left to scroll. With a maximum
        // of 2000 and a viewport of 600, that is from position 1400 on.
        if (nilai >= sb->maximum() - _h->gulir()->viewport()->height())
            _tambahBaris(int(_baris.size()) + kBarisTambah);
    });

    _bangunHeader();
    // The tiles are made by _perbaruiUbin for the current width.
}

void BookingListScreen::_bangunHeader()
{
    QPointer<BookingListScreen> hidup(this);
    // The header comes in after the tiles; rebuilt for another width, it is shown as it is.
    const auto muncul = [](QWidget *isi) {
        GayaMuncul gm;
        gm.jarak = 18;
        return new Muncul(isi, 3, nullptr, QStringLiteral("booking.tabel"), true, gm);
    };
    // The wide header is built once and afterwards only told the sort order. The narrow one is
    // built anew at every call.
    if (!_h->sempit()) {
        if (_judulTabel) {
            _judulTabel->setUrut(_kolom, _turun);
            return;
        }
        auto *j = new booking::BarisJudulTabel(_kolom, _turun, [hidup](Kolom k) {
            if (hidup)
                hidup->klikKolom(k);
        });
        _judulTabel = j;
        _header->setIsi(muncul(j));
        return;
    }
    QList<KolomDaftar> kolom;
    for (Kolom k : booking::semuaKolom())
        kolom.append(KolomDaftar{booking::labelSempit(k), 2, std::nullopt, false});
    UrutTabel urut;
    // The narrow header knows its columns by index, so this position, the labels above and the
    // click handler must all use the order of semuaKolom.
    urut.kolom = int(booking::semuaKolom().indexOf(_kolom));
    urut.turun = _turun;
    auto *kepala = new KepalaDaftar(kolom, {}, false, urut, [hidup](int i) {
        if (hidup && i >= 0 && i < booking::semuaKolom().size())
            hidup->klikKolom(booking::semuaKolom().at(i));
    });
    kepala->setObjectName(QStringLiteral("booking.kepalaSempit"));
    // Forgetting the wide header here makes the next call at wide width build a new one instead of
    // updating one that has been replaced.
    _judulTabel = nullptr;
    _header->setIsi(muncul(kepala));
}

// Brings every part of the page in line with the current state without loading anything; each
// change of filter, sorting, data or width class ends here. The filtered and sorted list is made
// once and shared, so tiles and body cannot disagree.
void BookingListScreen::_perbarui()
{
    _h->perbaruiJudul();
    _perbaruiProyek();
    QPointer<BookingListScreen> hidup(this);
    _bar->perbarui(aktif(), [hidup] {
        if (hidup)
            hidup->reset();
    });
    const QList<BookingRingkas> t = tampil();
    _perbaruiUbin(t);
    _bangunHeader();
    _bangunBadan(t);
    _h->lapisan()->setSibuk(_memuat);
}

void BookingListScreen::_perbaruiProyek()
{
    // The name for all projects also stands in while the project list has not arrived or does not
    // hold the chosen id. Both _muatProyek and _perbarui call this, as either may come first.
    QString nama = kSemuaProyek;
    if (_proyekList && !_proyekId.isEmpty())
        for (const Proyek &p : *_proyekList)
            if (p.id == _proyekId) {
                nama = p.nama;
                break;
            }
    _fieldProyek->setNilai(nama);
}

QCoro::Task<void> BookingListScreen::_bukaMenuProyek()
{
    QList<EntriMenu> entri;
    EntriMenu semua = EntriMenu::item(kNilaiSemua, kSemuaProyek, QStringLiteral("apartment"));
    // The entry for all projects is ticked whenever no listed project matches, so the menu has a
    // ticked entry even before the projects are known.
    bool adaPilihan = false;
    if (_proyekList)
        for (const Proyek &p : *_proyekList)
            adaPilihan = adaPilihan || p.id == _proyekId;
    semua.pilih = !adaPilihan;
    entri.append(semua);
    if (_proyekList)
        for (const Proyek &p : *_proyekList) {
            EntriMenu e = EntriMenu::item(p.id, p.nama);
            e.pilih = p.id == _proyekId;
            entri.append(e);
        }
    QPointer<BookingListScreen> hidup(this);
    MenuPil::Opsi opsi;
    opsi.lebarMin = std::max(220, _fieldProyek->width());
    // The upper limit never falls below the lower one: a field 500 wide gives 500 for both, one
    // 180 wide gives 220 and 420.
    opsi.lebarMaks = std::max(opsi.lebarMin, 420);
    if (MenuPil *m = MenuPil::buka(
            _fieldProyek, entri,
            [hidup](const QString &id) {
                if (hidup)
                    hidup->pilihProyek(id == kNilaiSemua ? QString() : id);
            },
            opsi))
        m->setObjectName(QStringLiteral("booking.menuProyek"));
    // Nothing is awaited here; this statement is what makes the function a coroutine and so
    // supplies the task it must return.
    co_return;
}

void BookingListScreen::_perbaruiUbin(const QList<BookingRingkas> &t)
{
    auto *ringkasan = _h->blokAtas()->findChild<QWidget *>(QStringLiteral("ringkasan"));
    const bool sempit = _h->sempit();
    // The tiles are made at the first call and again when the width class changes; the property on
    // the first tile records the class they were built for. Otherwise they are kept, so their
    // numbers move on from the value shown.
    if (_ubin.isEmpty() || _ubin.first()->property("sempit").toBool() != sempit) {
        if (_deretUbin)
            _deretUbin->deleteLater();
        _ubin.clear();
        const auto formatRibuan = [](qint64 n) { return ribuan(n); };
        _ubin.append(new Ubin(QStringLiteral("Jumlah Booking"), QStringLiteral("receipt"), &Tok::teks, &Tok::aksen,
                              false, sempit, formatRibuan));
        _ubin.append(new Ubin(QStringLiteral("Total Nilai Penjualan"), QStringLiteral("payments"), &Tok::diAtasAksen,
                              &Tok::diAtasAksen, true, sempit, [](qint64 n) { return rupiah(n); }));
        _ubin.append(new Ubin(QStringLiteral("Booking Aktif"), QStringLiteral("pending_actions"), &Tok::aksen,
                              &Tok::aksen, false, sempit, formatRibuan));
        _ubin.append(new Ubin(QStringLiteral("Kontrak"), QStringLiteral("task_alt"), &Tok::sukses, &Tok::sukses, false,
                              sempit, formatRibuan));
        for (Ubin *u : std::as_const(_ubin))
            u->setProperty("sempit", sempit);
        _deretUbin = new DeretUbin({_ubin.at(0), _ubin.at(1), _ubin.at(2), _ubin.at(3)}, {1, 2, 1, 1}, ringkasan);
        // The gaps of 16 above and below the tiles are measured from their card edges: the room
        // of their shadows lies inside the gaps instead of being added to them, which leaves the
        // rows of the list more of a low window.
        QMargins ruang = _deretUbin->layout()->contentsMargins();
        ruang.setTop(kJarakUbin);
        ruang.setBottom(kJarakUbin);
        _deretUbin->layout()->setContentsMargins(ruang);
        ringkasan->layout()->addWidget(_deretUbin);
    }
    // Sums over the rows after filtering, so the tiles follow the search and the chips. Rows of
    // 100 active, 200 contract and 300 cancelled give 3, 600, 1 and 1: the total takes in every
    // status.
    qint64 total = 0, aktif = 0, kontrak = 0;
    for (const BookingRingkas &b : t) {
        total += b.harga;
        if (b.status == StatusBooking::booking)
            ++aktif;
        if (b.status == StatusBooking::kontrak)
            ++kontrak;
    }
    _ubin.at(0)->angka()->setNilai(t.size());
    _ubin.at(1)->angka()->setNilai(total);
    _ubin.at(2)->angka()->setNilai(aktif);
    _ubin.at(3)->angka()->setNilai(kontrak);
}

void BookingListScreen::_bangunBadan(const QList<BookingRingkas> &t)
{
    while (QLayoutItem *item = _lapisBadan->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden at once, because deleteLater waits for the event loop and the old widget
            // would show until then. Deleting it directly is no option: this may run from a click
            // on that very widget, such as the retry of the error message. The layout item is not
            // owned by the layout any more after takeAt and is deleted by hand.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _baris.clear();
    _antreBaris.clear();
    QPointer<BookingListScreen> hidup(this);
    const auto panel = [this](QWidget *w) {
        _lapisBadan->addWidget(w);
        w->show();
    };
    // The order of the cases matters. The error comes before the loading rows, so it stays in
    // place during a retry until that load ends. The loading rows need an empty _data, so a reload
    // keeps the old rows. The last case is left for data that exists but was filtered out
    // entirely.
    if (_galat && _data.isEmpty()) {
        PesanKosong *p = booking::kosongGagal(*_galat, [hidup] {
            if (hidup)
                hidup->segarkan();
        });
        p->setObjectName(QStringLiteral("booking.gagal"));
        panel(p);
    } else if (_memuat && _data.isEmpty()) {
        for (int i = 0; i < 8; ++i)
            panel(new booking::BarisMemuat);
    } else if (!t.isEmpty()) {
        _antreBaris = t;
        _tambahBaris(kBarisAwal);
    } else if (_data.isEmpty()) {
        PesanKosong *p = booking::kosongTanpaData();
        p->setObjectName(QStringLiteral("booking.kosong"));
        panel(p);
    } else {
        PesanKosong *p = booking::kosongTakCocok();
        p->setObjectName(QStringLiteral("booking.takCocok"));
        panel(p);
    }
    _tata();
}

// The argument is the number of rows wanted in all, not the number to add. Building goes on where
// _baris ends, so both lists share their indexes, and a call asking for no more than is there does
// nothing. With 65 rows the steps are 30, 50 and 65.
void BookingListScreen::_tambahBaris(int sampai)
{
    const int akhir = std::min<int>(sampai, int(_antreBaris.size()));
    GayaMuncul gm;
    gm.jarak = 10;
    QPointer<BookingListScreen> hidup(this);
    for (int i = int(_baris.size()); i < akhir; ++i) {
        const BookingRingkas &b = _antreBaris.at(i);
        // The flag marks the last row of the whole list, not of this batch, so a later batch does
        // not leave a wrongly marked row in the middle.
        auto *baris = new BarisBooking(b, i == _antreBaris.size() - 1, [hidup, b] {
            if (hidup)
                hidup->buka(b);
        });
        baris->setObjectName(QStringLiteral("booking.baris"));
        _baris.append(baris);
        // The position i + 4 puts the rows after the header, which comes in at 3. Only the first
        // kBarisAnimasi rows get the flag set.
        auto *m = new Muncul(baris, i + 4, _badan, QStringLiteral("booking.baris.") + b.id, i < kBarisAnimasi, gm);
        _lapisBadan->addWidget(m);
        m->show();
    }
}

void BookingListScreen::_tata()
{
    _h->tata();
    const int tepi = _h->tepi();
    // The cards reach into the side margins with their shadows only. Where the margin is narrower
    // than that room (narrow windows), the table keeps to the cards' edges above it rather than
    // to the margin.
    const QMargins bayang = Bayangan::kartu().jangkauan();
    // With a margin of 16 and a shadow reaching 20, the side gets 20; with a margin of 32 it stays
    // 32.
    const int tepiKiri = std::max(tepi, bayang.left());
    const int tepiKanan = std::max(tepi, bayang.right());
    _lapisBadan->setContentsMargins(tepiKiri, 0, tepiKanan, _baris.isEmpty() ? 0 : 40);
    // The header takes a single margin for both sides, so it gets the larger one. It is placed
    // afterwards, when the margin is known.
    _header->setTepi(std::max(tepiKiri, tepiKanan));
    _h->tataKepala();
}

void BookingListScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The full rebuild runs only when the frame reports that the new size calls for it; margins
    // and header position are renewed at every resize.
    if (_h->ukurUlang())
        _perbarui();
    _tata();
}

void BookingListScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _tata();
}

} // namespace lotwise
