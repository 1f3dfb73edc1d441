/*
 * Checks the sales form's view on its own, with a small harness in place of the screen that
 * normally drives it. The first group of cases feeds prepared sales and project lists to the text
 * and colour functions and compares the results. The second group shows a real view, built from a
 * context whose callbacks just record that they were called and from a maker of simple step views.
 * Data goes one way: a case changes the sale, the project list or a flag, hands the view a fresh
 * context through segarkan, and then looks its parts up by object name. Taps and typing come back
 * as counters, as recorded choices or as text in the sale itself. Because the harness does not
 * refresh the view by itself, a case can count refreshes exactly.
 */
#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <QVBoxLayout>

#include "gerak_uji.h"
#include "screens/penjualan/form_view.h"
#include "screens/penjualan/penjualan_form_view.h"
#include "tema_uji.h"
#include "theme.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/saran_field.h"

using namespace lotwise;
using namespace lotwise::penjualan;

// The data tables keep their cells as meta types between newRow and QFETCH, so the types used as
// columns are declared to that system. The macro has to stand at global scope, which is why it
// comes before the unnamed namespace and spells the names out in full.
Q_DECLARE_METATYPE(lotwise::penjualan::Lencana)
Q_DECLARE_METATYPE(lotwise::KirimStatus)

namespace {

using Token = QColor Tok::*;

// A step view that only shows two fields of the sale and counts its refreshes.
class LangkahUji final : public LangkahForm {
public:
    // Builds the step from the first context without going through segarkan, so segar is still 0
    // when the view gets it. The first refresh then makes it 1, the number pindahLangkah expects.
    LangkahUji(const FormCtx &ctx, TabForm tab_, QWidget *parent)
        : LangkahForm(parent)
        , tab(tab_)
    {
        // The name ends in the step's enum value. pindahLangkah uses it to wait until the old step
        // view, "langkahUji0", has left the widget tree.
        setObjectName(QStringLiteral("langkahUji%1").arg(int(tab_)));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        OpsiTeks o;
        o.wajibIsi = true;
        nama = penjualan::teks(ctx, ctx.item->nama, QStringLiteral("Nama Konsumen"), QStringLiteral("person"), o);
        saran = new SaranField(ctx.item->profesiDesc, QStringLiteral("Deskripsi Profesi"),
                               {QStringLiteral("Guru SD"), QStringLiteral("Dosen"), QStringLiteral("Pegawai Negeri")});
        // The field is made from the sale's text and its suggestions alone; what else depends on
        // the context is brought in here, and again on each refresh.
        segarkanSaran(*saran, ctx);
        IsiPanel isi;
        isi.judul = QStringLiteral("Identitas Konsumen");
        isi.ikon = QStringLiteral("person");
        isi.anak = {new BarisForm({nama, saran}, {1, 1})};
        v->addWidget(new Panel(isi, this));
    }
    // The view calls this with a new context when it refreshes and the step stays the same. Both
    // fields must be passed on: mengirimLaluGagal reads their lock state after the sale's status
    // changes, and that state arrives this way.
    void segarkan(const FormCtx &ctx) override
    {
        ++segar;
        nama->segarkan(ctx);
        segarkanSaran(*saran, ctx);
    }

    TabForm tab;
    int segar = 0;
    // The two fields are public so that cases can type into them and ask whether they are locked.
    IsianForm *nama;
    SaranField *saran;
};

// Makes a project with just the parts these cases read. A unit count of 0 stands for a project
// that is listed but cannot be chosen.
Proyek proyek(const QString &id, const QString &nama, qint64 unit)
{
    Proyek p;
    p.id = id;
    p.nama = nama;
    p.unit = unit;
    // The other members keep their defaults.
    return p;
}

// One sale with its context: every operation records its call.
struct Uji {
    // A fixed date, so that the sale does not depend on the day the tests run.
    PenjualanInput item{QDate(2026, 12, 1)};
    DaftarProyek daftar;
    // Copied into the context when ctx() is called, unlike the sale and the project list, which
    // the context points to. Changing it reaches the view only with the next segarkan(u.ctx()).
    bool tampilMasalah = false;
    int berubah = 0;
    int manual = 0;
    int ambil = 0;
    int muatUlang = 0;
    QList<TabForm> tabDipilih;
    QList<Proyek> proyekDipilih;
    QList<TabForm> dibuat;
    // What the screen does synchronously inside an operation (it refreshes the view).
    std::function<void()> saatAmbil;
    // Left empty in most cases; the callbacks test it first, because calling an empty
    // std::function throws.
    std::function<void()> saatMuatUlang;

    // Starts with a loaded list, since a fresh DaftarProyek counts as still loading. One project
    // has 12 units and the other none, so both a choosable and a blocked entry are at hand.
    Uji()
    {
        daftar.memuat = false;
        daftar.isi = {proyek(QStringLiteral("1"), QStringLiteral("Griya Asri"), 12),
                      proyek(QStringLiteral("2"), QStringLiteral("Taman Sari"), 0)};
    }

    // The context points into this object and its callbacks capture this. An Uji must therefore
    // stay where it is and outlive the view, so the cases declare it before their Tampil: locals
    // are destroyed in reverse order.
    FormCtx ctx()
    {
        FormCtx c;
        c.item = &item;
        // The sale poses as number 2 of a batch of 3.
        c.nomor = 2;
        c.jumlah = 3;
        c.semuaProyek = &daftar;
        c.tampilMasalah = tampilMasalah;
        c.berubah = [this] { ++berubah; };
        c.isiManual = [this] { ++manual; };
        // co_return makes this lambda a coroutine. A QCoro task starts running at once and nothing
        // here suspends it, so the counter has gone up and saatAmbil has run by the time the call
        // returns. nomorBooking relies on that when it checks the count right after the tap.
        c.ambilNomor = [this]() -> QCoro::Task<void> {
            ++ambil;
            if (saatAmbil)
                saatAmbil();
            co_return;
        };
        c.muatUlangProyek = [this] {
            ++muatUlang;
            if (saatMuatUlang)
                saatMuatUlang();
        };
        // Choices are only written down. The sale keeps its old step and project until the case
        // itself changes them, which separates what the view asks for from what it shows.
        c.pilihTab = [this](TabForm t) { tabDipilih.append(t); };
        c.pilihProyek = [this](const Proyek &p) { proyekDipilih.append(p); };
        return c;
    }
    // Gives the view a maker that notes each step it is asked for. The list shows whether a
    // refresh reused the step view or made a new one. Since the maker always returns a LangkahUji,
    // the cases may static_cast view.langkah() to it.
    PenjualanFormView::PembuatLangkah pembuat()
    {
        return [this](const FormCtx &c, TabForm t, QWidget *parent) -> LangkahForm * {
            dibuat.append(t);
            return new LangkahUji(c, t, parent);
        };
    }
};

// Whether a part can be seen: shown, and not cut away by the parts around it.
bool tampak(const QWidget *w)
{
    // isVisible alone is also true for a widget that its parent clips to nothing, such as a button
    // in a holder of zero width; the visible region is empty then. A null pointer gives false, so
    // the result of a lookup can be passed straight in.
    return w && w->isVisible() && !w->visibleRegion().isEmpty();
}

// The view shown as its own window of the given width.
struct Tampil {
    PenjualanFormView view;
    // Makes the view with one context and refreshes it with a second once the window is exposed.
    // That single refresh is the one pindahLangkah counts. QVERIFY may stand here because a
    // constructor, like a void function, can return without a value.
    Tampil(Uji &u, int lebar = 1280)
        : view(u.ctx(), u.pembuat())
    {
        view.resize(lebar, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.segarkan(u.ctx());
    }
    // Searches the whole tree below the view, hidden parts included, and gives null when there is
    // no such part. Cases use the null to show that a button was removed and not merely hidden.
    template <class T = QWidget> T *cari(const char *nama) { return view.findChild<T *>(QString::fromLatin1(nama)); }
    QString teksDari(const char *nama)
    {
        // A missing text and a hidden one both come back as an empty string, so an isEmpty check
        // means that the user sees no such message.
        auto *t = cari<TeksTema>(nama);
        return t && t->isVisible() ? t->teks() : QString();
    }
};

} // namespace

// The cases that need widgets build their own Uji and Tampil, so neither sale nor view passes from
// one to the next. What they share is the theme, set once at the start.
class PenjualanFormViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set before the first case, as the views are drawn with the active theme's colours and
    // langkahDiView compares a badge with one of them.
    void initTestCase() { uji::terapkanTema(); }

    // --- worked-out texts ----------------------------------------------------------------------

    void langkah_data()
    {
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<bool>("lengkap");
        QTest::addColumn<int>("masalah");
        QTest::addColumn<bool>("tampilMasalah");
        QTest::addColumn<bool>("sempit");
        QTest::addColumn<Lencana>("lencana");
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("keadaan");
        // The column holds a pointer to a member of Tok: the row names which colour of the theme
        // is meant and not its value, so the table holds for light and dark alike.
        QTest::addColumn<Token>("warna");
        // The badge shows the step's own number, 2, as long as problems are not to be shown. The
        // text below already counts the 3 problems, but in the muted colour.
        QTest::newRow("3 problems, not shown yet") << false << false << 3 << false << false << Lencana::biasa << "2"
                                                   << "3 belum diisi" << Token(&Tok::teksRedup);
        // Once problems are shown, the same step swaps its number for the problem count, 3, and
        // turns to the danger colour.
        QTest::newRow("3 problems, shown") << false << false << 3 << true << false << Lencana::ditandai << "3"
                                           << "3 belum diisi" << Token(&Tok::bahaya);
        QTest::newRow("flagged beats current") << true << false << 3 << true << false << Lencana::ditandai << "3"
                                               << "3 belum diisi" << Token(&Tok::bahaya);
        QTest::newRow("current with problems not shown")
            << true << false << 1 << false << false << Lencana::aktif << "2"
            << "1 belum diisi" << Token(&Tok::teksRedup);
        QTest::newRow("complete, problems hidden") << false << true << 0 << false << false << Lencana::lengkap << ""
                                                   << "Lengkap" << Token(&Tok::sukses);
        QTest::newRow("complete, problems shown") << true << true << 0 << true << false << Lencana::lengkap << ""
                                                  << "Lengkap" << Token(&Tok::sukses);
        // No problems and yet not complete: the step depends on data from another step. It must
        // read as waiting, and must not be flagged even while problems are shown.
        QTest::newRow("waiting, nothing of its own") << false << false << 0 << true << false << Lencana::biasa << "2"
                                                     << "Menunggu data penjualan" << Token(&Tok::teksRedup);
        QTest::newRow("narrow waiting") << false << false << 0 << false << true << Lencana::biasa << "2"
                                        << "Menunggu" << Token(&Tok::teksRedup);
        // The narrow form shortens the words, "4 kosong" for "4 belum diisi", while badge and
        // colour follow the same rules as the wide one.
        QTest::newRow("narrow problems") << false << false << 4 << true << true << Lencana::ditandai << "4"
                                         << "4 kosong" << Token(&Tok::bahaya);
    }
    void langkah()
    {
        QFETCH(bool, aktif);
        QFETCH(bool, lengkap);
        QFETCH(int, masalah);
        QFETCH(bool, tampilMasalah);
        QFETCH(bool, sempit);
        QFETCH(Lencana, lencana);
        QFETCH(QString, isi);
        QFETCH(QString, keadaan);
        QFETCH(Token, warna);
        // The 2 is the step number that comes back as "2" in the rows with a plain or current
        // badge.
        const TampilanLangkah t = tampilanLangkah(2, aktif, lengkap, masalah, tampilMasalah, sempit);
        QCOMPARE(t.lencana, lencana);
        QCOMPARE(t.isiLencana, isi);
        QCOMPARE(t.keadaan, keadaan);
        QVERIFY(t.warnaKeadaan == warna);
    }

    // The rows fix an order of precedence for the text: loading, then manual entry, then a failure
    // message, then a missing project, then the plain automatic line. Colour and typing do not
    // follow the text. While loading, a manual number keeps the warning colour and a failed one
    // the danger colour, and both stay open for typing, so a slow fetch does not lock out a user
    // who was already typing.
    void barisNomor_data()
    {
        QTest::addColumn<bool>("memuat");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<bool>("adaProyek");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<Token>("warna");
        QTest::addColumn<bool>("bisaKetik");
        const QString gagal = QStringLiteral("Nomor otomatis gagal dimuat — isi manual atau coba lagi");
        QTest::newRow("loading") << true << false << QString() << true << "Mengambil nomor dari server…"
                                 << Token(&Tok::teksRedup) << false;
        QTest::newRow("loading, manual") << true << true << QString() << true << "Mengambil nomor dari server…"
                                         << Token(&Tok::peringatan) << true;
        QTest::newRow("loading after a failure")
            << true << false << gagal << true << "Mengambil nomor dari server…" << Token(&Tok::bahaya) << true;
        QTest::newRow("manual") << false << true << QString() << true
                                << "Diisi manual — dicek belum dipakai booking lain saat dikirim"
                                << Token(&Tok::peringatan) << true;
        QTest::newRow("failed automatic number")
            << false << false << gagal << true << gagal << Token(&Tok::bahaya) << true;
        QTest::newRow("no project") << false << false << QString() << false << "Otomatis setelah proyek dipilih"
                                    << Token(&Tok::teksRedup) << false;
        QTest::newRow("automatic") << false << false << QString() << true << "Otomatis dari Kavera"
                                   << Token(&Tok::teksRedup) << false;
    }
    void barisNomor()
    {
        QFETCH(bool, memuat);
        QFETCH(bool, manual);
        QFETCH(QString, pesan);
        QFETCH(bool, adaProyek);
        QFETCH(QString, teks);
        QFETCH(Token, warna);
        QFETCH(bool, bisaKetik);
        PenjualanInput item(QDate(2026, 12, 1));
        item.memuatNomor = memuat;
        item.nomorManual = manual;
        // The message is set only if the row has one, so that "no message" is tested as an unset
        // value and not as an empty text.
        if (!pesan.isEmpty())
            item.catatanNomor = pesan;
        if (adaProyek)
            item.proyek = proyek(QStringLiteral("1"), QStringLiteral("Griya Asri"), 3);
        const TeksWarna b = penjualan::barisNomor(item);
        QCOMPARE(b.teks, teks);
        QVERIFY(b.warna == warna);
        QCOMPARE(nomorBisaDiketik(item), bisaKetik);
    }

    // An empty banner text in a row means that no banner may exist at all; its colour is then a
    // null member pointer that is not compared.
    void statusDanBanner_data()
    {
        QTest::addColumn<KirimStatus>("status");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("pil");
        QTest::addColumn<Token>("warnaPil");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<Token>("warnaBanner");
        QTest::addColumn<QString>("nomorTakPasti"); // a post whose outcome is unknown
        QTest::newRow("draft, incomplete") << KirimStatus::draft << QString() << "Draft" << Token(&Tok::teksRedup)
                                           << QString() << Token(nullptr) << QString();
        QTest::newRow("sending") << KirimStatus::sending << QString() << "Mengirim…" << Token(&Tok::aksenTeks)
                                 << QString() << Token(nullptr) << QString();
        // The sale's gagal field carries the server's note after a success as well. The status
        // decides the wording around it: "Terkirim sebagai" with the booking number here, "Gagal
        // dikirim" in the row below.
        QTest::newRow("sent") << KirimStatus::success << "Booking tersimpan"
                              << "Terkirim" << Token(&Tok::sukses) << "Terkirim sebagai BK/2612/007 — Booking tersimpan"
                              << Token(&Tok::sukses) << QString();
        QTest::newRow("failed") << KirimStatus::failed << "Unit sudah dibooking"
                                << "Gagal" << Token(&Tok::bahaya) << "Gagal dikirim: Unit sudah dibooking"
                                << Token(&Tok::bahaya) << QString();
        // A failed sale that went back to draft loses its "Gagal" pill but keeps the banner, so
        // the reason stays readable while the user corrects the sale.
        QTest::newRow("draft again after a failure")
            << KirimStatus::draft << "Unit sudah dibooking"
            << "Draft" << Token(&Tok::teksRedup) << "Gagal dikirim: Unit sudah dibooking" << Token(&Tok::bahaya)
            << QString();
        // Not a failure: Kavera may hold it, and the next send looks it up first.
        QTest::newRow("outcome unknown") << KirimStatus::failed << "Belum pasti terkirim: server tidak menjawab"
                                         << "Belum pasti" << Token(&Tok::peringatan)
                                         << "Belum pasti terkirim: server tidak menjawab" << Token(&Tok::peringatan)
                                         << "BK/2612/007";
    }
    void statusDanBanner()
    {
        QFETCH(KirimStatus, status);
        QFETCH(QString, pesan);
        QFETCH(QString, pil);
        QFETCH(Token, warnaPil);
        QFETCH(QString, banner);
        QFETCH(Token, warnaBanner);
        QFETCH(QString, nomorTakPasti);
        PenjualanInput item(QDate(2026, 12, 1));
        item.bookNo.setTeks(QStringLiteral("BK/2612/007"));
        item.status = status;
        item.nomorTakPasti = nomorTakPasti;
        if (!pesan.isEmpty())
            item.gagal = pesan;
        QCOMPARE(pilStatus(item).teks, pil);
        QVERIFY(pilStatus(item).warna == warnaPil);
        const std::optional<IsiBanner> b = isiBanner(item);
        // Whether there is a banner is compared first; the block below looks inside only if one
        // exists, so an empty optional is not read.
        QCOMPARE(b.has_value(), !banner.isEmpty());
        if (b) {
            QCOMPARE(b->teks, banner);
            QVERIFY(b->warna == warnaBanner);
        }
    }

    void subjudul()
    {
        PenjualanInput item(QDate(2026, 12, 1));
        // Neither unit nor name is set yet, so just the batch size is left, without dangling
        // separators.
        QCOMPARE(subjudulPenjualan(item, 3), QStringLiteral("dari 3"));
        Unit u;
        u.blok = QStringLiteral("A-12");
        u.cluster = QStringLiteral("Melati");
        item.unit = u;
        // The blanks around the name are there to show that the subtitle trims it.
        item.nama.setTeks(QStringLiteral("  Budi Santoso "));
        QCOMPARE(subjudulPenjualan(item, 3), QStringLiteral("dari 3  ·  A-12 · Melati  ·  Budi Santoso"));
    }

    void entriProyek()
    {
        Uji u;
        // With no project chosen, the entries are exactly those of the list, in its order. The
        // last member says whether an entry may be chosen: true for 12 units, false for 0.
        const QList<EntriProyek> e = penjualan::entriProyek(u.daftar, std::nullopt);
        QCOMPARE(e.size(), 2);
        QCOMPARE(e[0], (EntriProyek{QStringLiteral("1"), QStringLiteral("Griya Asri  ·  12 unit"), true}));
        // listed, but nothing to sell
        QCOMPARE(e[1],
                 (EntriProyek{QStringLiteral("2"), QStringLiteral("Taman Sari  ·  tidak ada unit tersedia"), false}));

        // a project the account cannot reach comes first, not choosable
        const Proyek lain = proyek(QStringLiteral("9"), QStringLiteral("Bukit Indah"), 5);
        // Project 9 is not in the list, so it is put in front and the two entries become three. It
        // has 5 units and still cannot be chosen: missing access outweighs available units.
        const QList<EntriProyek> tanpa = penjualan::entriProyek(u.daftar, lain);
        QCOMPARE(tanpa.size(), 3);
        QCOMPARE(tanpa[0], (EntriProyek{QStringLiteral("9"), QStringLiteral("Bukit Indah  ·  tanpa akses"), false}));
        QCOMPARE(galatAksesProyek(u.daftar, lain),
                 std::optional<QString>(QStringLiteral("Akun Anda tidak punya akses ke proyek ini")));
        QCOMPARE(galatAksesProyek(u.daftar, u.daftar.isi[0]), std::nullopt);

        // An empty list means "no access" only when loading is over. The default-made list further
        // down is just as empty but still loading, and gets the loading line.
        DaftarProyek kosong;
        kosong.memuat = false;
        QVERIFY(penjualan::entriProyek(kosong, std::nullopt).isEmpty());
        QCOMPARE(barisProyek(kosong),
                 std::optional<QString>(QStringLiteral("Akun Anda belum punya akses ke proyek mana pun")));
        DaftarProyek memuat;
        QVERIFY(penjualan::entriProyek(memuat, lain).isEmpty());
        QCOMPARE(barisProyek(memuat), std::optional<QString>(QStringLiteral("Memuat daftar proyek…")));
        QCOMPARE(galatAksesProyek(memuat, lain), std::nullopt); // not known until the list is there
        QCOMPARE(barisProyek(u.daftar), std::nullopt);
    }

    // The list has ten entries, two more than the limit of 8, so the first rows show the cut. The
    // query " SI 1" becomes "si 1" and is found inside "Profesi 1" and "Profesi 10", but not in
    // "Profesi 2" to "Profesi 9".
    void saran_data()
    {
        QTest::addColumn<QString>("kueri");
        QTest::addColumn<QStringList>("hasil");
        QStringList sepuluh;
        for (int i = 1; i <= 10; ++i)
            sepuluh.append(QStringLiteral("Profesi %1").arg(i));
        QTest::newRow("empty: the first 8") << QString() << sepuluh.mid(0, 8);
        QTest::newRow("blanks act as empty") << QStringLiteral("   ") << sepuluh.mid(0, 8);
        QTest::newRow("contains, any case, trimmed")
            << QStringLiteral(" SI 1") << QStringList{"Profesi 1", "Profesi 10"};
        QTest::newRow("no match") << QStringLiteral("dokter") << QStringList{};
    }
    void saran()
    {
        QFETCH(QString, kueri);
        QFETCH(QStringList, hasil);
        QStringList sepuluh;
        for (int i = 1; i <= 10; ++i)
            sepuluh.append(QStringLiteral("Profesi %1").arg(i));
        QCOMPARE(saranCocok(sepuluh, kueri), hasil);
    }

    // --- the view ------------------------------------------------------------------------------

    void labelLangkah_data()
    {
        // The two widths sit on either side of the switch: 720 still has the long labels, 719 is
        // the first width with the short ones.
        QTest::addColumn<int>("lebar");
        QTest::addColumn<QStringList>("label");
        QTest::newRow("720: long") << 720 << QStringList{"Data Konsumen", "Penjualan", "Jadwal Bayar"};
        QTest::newRow("719: short") << 719 << QStringList{"Konsumen", "Penjualan", "Jadwal"};
    }
    void labelLangkah()
    {
        QFETCH(int, lebar);
        QFETCH(QStringList, label);
        Uji u;
        Tampil t(u, lebar);
        QStringList ada;
        for (TabForm tab : {TabForm::konsumen, TabForm::penjualan, TabForm::jadwal})
            ada.append(t.view.bilahLangkah()->segmen(tab)->isi().label);
        QCOMPARE(ada, label);
        // crossing the width on a live window follows
        t.view.resize(lebar == 720 ? 719 : 720, 900);
        // Each row also crosses the limit the other way, 720 to 719 or 719 to 720. The check is
        // retried because the new size may reach the step bar only after events have run.
        QTRY_COMPARE(t.view.bilahLangkah()->segmen(TabForm::jadwal)->isi().label,
                     lebar == 720 ? QStringLiteral("Jadwal") : QStringLiteral("Jadwal Bayar"));
    }

    void langkahDiView()
    {
        Uji u;
        Tampil t(u);
        // The expected count and texts are taken from the sale itself, so the case still holds
        // when the sale's required fields change.
        const QMap<TabForm, QStringList> masalah = u.item.masalah();
        const int nKonsumen = int(masalah.value(TabForm::konsumen).size());
        // With no problems the step would not show the "belum diisi" state that the next checks
        // are about.
        QVERIFY(nKonsumen > 0);
        // The segment is kept across refreshes and asked again below, so this also checks that the
        // bar updates its segments in place.
        SegmenLangkah *s = t.view.bilahLangkah()->segmen(TabForm::konsumen);
        QCOMPARE(s->tampilan().lencana, Lencana::aktif);
        QCOMPARE(s->tampilan().keadaan, QStringLiteral("%1 belum diisi").arg(nKonsumen));
        QVERIFY(!t.cari<QWidget>("daftarMasalah")->isVisible());

        u.tampilMasalah = true;
        t.view.segarkan(u.ctx());
        QCOMPARE(s->tampilan().lencana, Lencana::ditandai);
        QCOMPARE(s->tampilan().isiLencana, QString::number(nKonsumen));
        QCOMPARE(s->warnaLencana(), Tok::aktif().bahaya);
        // the problems of the current step are listed
        auto *kotak = t.cari<QWidget>("daftarMasalah");
        QVERIFY(kotak->isVisible());
        QCOMPARE(kotak->findChild<TeksTema *>(QStringLiteral("teksPesan"))->teks(),
                 masalah.value(TabForm::konsumen).join(QStringLiteral(" · ")));

        // the schedule of a new sale has nothing of its own yet: it waits for the sale step
        SegmenLangkah *jadwal = t.view.bilahLangkah()->segmen(TabForm::jadwal);
        // These two facts together, no problems of its own and not complete, are what makes the
        // step read as waiting. They are checked first so that a change in the sale's rules fails
        // here and not in the text.
        QVERIFY(masalah.value(TabForm::jadwal).isEmpty());
        QVERIFY(!u.item.tabLengkap(TabForm::jadwal));
        QCOMPARE(jadwal->tampilan().keadaan, QStringLiteral("Menunggu data penjualan"));
        QCOMPARE(jadwal->tampilan().lencana, Lencana::biasa);

        // for assistive technology a step is a button, selected when current
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
        // Null here would mean that the segment has no accessible interface, and the lines below
        // would read through it.
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Langkah 1: Data Konsumen, %1 belum diisi").arg(nKonsumen));
        QVERIFY(a->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(jadwal)->state().selected);
    }

    void pindahLangkah()
    {
        Uji u;
        Tampil t(u);
        // The maker was called once, for the sale's current step; the other steps are not built in
        // advance.
        QCOMPARE(u.dibuat, QList<TabForm>{TabForm::konsumen});
        auto *pertama = static_cast<LangkahUji *>(t.view.langkah());
        QCOMPARE(pertama->segar, 1); // the show's refresh; made with the first context

        // a tap on a step asks the screen
        QTest::mouseClick(t.view.bilahLangkah()->segmen(TabForm::jadwal), Qt::LeftButton);
        // The tap is only recorded and the sale's tab is still konsumen, so the refresh below must
        // keep the first step view.
        QCOMPARE(u.tabDipilih, QList<TabForm>{TabForm::jadwal});

        // refreshes keep the step view and the field that has the focus
        pertama->nama->lineEdit()->setFocus();
        QTest::keyClicks(pertama->nama->lineEdit(), QStringLiteral("Bu"));
        t.view.segarkan(u.ctx());
        QCOMPARE(t.view.langkah(), pertama);
        // Typing two letters did not refresh the step, because the harness only counts changes.
        // The explicit segarkan is the second refresh after the one at show.
        QCOMPARE(pertama->segar, 2);
        QVERIFY(pertama->nama->lineEdit()->hasFocus());
        QCOMPARE(u.item.nama.teks(), QStringLiteral("Bu"));

        // another step: a new view from the maker, the box slides there
        u.item.tab = TabForm::jadwal;
        t.view.segarkan(u.ctx());
        QCOMPARE(u.dibuat, (QList<TabForm>{TabForm::konsumen, TabForm::jadwal}));
        QCOMPARE(static_cast<LangkahUji *>(t.view.langkah())->tab, TabForm::jadwal);
        // The position is counted in steps from 0, so 2.0 is the third. The box gets there by an
        // animation, hence the retries.
        QTRY_COMPARE(t.view.bilahLangkah()->posisiKotak(), 2.0);
        QVERIFY(t.view.bilahLangkah()->segmen(TabForm::jadwal)->isi().aktif);

        // a step view that grows (rows added) takes its new height in the form
        auto *switcher = t.cari<QWidget>("switcherLangkah");
        // The old step view stays in the tree during the change. The height is measured after it
        // is gone, because a switcher still in motion would give a wrong starting value.
        QTRY_VERIFY(!t.view.findChild<QWidget *>(QStringLiteral("langkahUji0")));
        const int tinggi = switcher->height();
        // Made without a parent; adding it to the step's layout gives it one, which then owns it.
        auto *baris = new QWidget;
        baris->setFixedHeight(300);
        t.view.langkah()->layout()->addWidget(baris);
        // At least 300 more, since the layout may add spacing above the new row.
        QTRY_VERIFY(switcher->height() >= tinggi + 300);
    }

    void proyekKosong()
    {
        Uji u;
        u.daftar.isi.clear();
        Tampil t(u);
        QCOMPARE(t.teksDari("barisProyek"), QStringLiteral("Akun Anda belum punya akses ke proyek mana pun"));
        QVERIFY(t.teksDari("galatProyek").isEmpty()); // no check until asked
        auto *field = t.cari<QWidget>("isianProyek");
        // The field stays enabled with an empty list; it is the tap that must lead nowhere.
        QVERIFY(field->isEnabled());
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(!MenuPil::terbuka(&t.view)); // nothing to choose
        // The call returns false and also turns the check on: the same empty field that showed no
        // error before now says "Pilih proyek".
        QVERIFY(!t.view.validasi());
        QCOMPARE(t.teksDari("galatProyek"), QStringLiteral("Pilih proyek"));
    }

    void proyekMenu()
    {
        Uji u;
        Tampil t(u);
        QTest::mouseClick(t.cari<QWidget>("isianProyek"), Qt::LeftButton);
        MenuPil *m = MenuPil::terbuka(&t.view);
        QVERIFY(m);
        QCOMPARE(m->entri().size(), 2);
        QCOMPARE(m->nilai(), QStringList{QStringLiteral("1")}); // the 0-unit project cannot be chosen
        QCOMPARE(m->entri()[1].label, QStringLiteral("Taman Sari  ·  tidak ada unit tersedia"));
        // The blocked project is refused even when asked for by its id, and the call reports that.
        // The count of 1 below shows that the refusal did not reach the screen's callback.
        QVERIFY(!m->pilih(QStringLiteral("2")));
        QVERIFY(m->pilih(QStringLiteral("1")));
        QCOMPARE(u.proyekDipilih.size(), 1);
        QCOMPARE(u.proyekDipilih[0].nama, QStringLiteral("Griya Asri"));

        // choosing the project already chosen does nothing
        u.item.proyek = u.daftar.isi[0];
        t.view.segarkan(u.ctx());
        // The first menu needs a moment to go. Without the wait, the next lookup could find it
        // instead of the one the second tap opens.
        QTRY_VERIFY(!MenuPil::terbuka(&t.view));
        QTest::mouseClick(t.cari<QWidget>("isianProyek"), Qt::LeftButton);
        QVERIFY(MenuPil::terbuka(&t.view));
        QVERIFY(MenuPil::terbuka(&t.view)->pilih(QStringLiteral("1")));
        // The count is still 1: the menu accepts the entry, but the view does not report a project
        // that the sale already has.
        QCOMPARE(u.proyekDipilih.size(), 1);
    }

    void proyekTanpaAksesDanGagal()
    {
        Uji u;
        u.item.proyek = proyek(QStringLiteral("9"), QStringLiteral("Bukit Indah"), 5);
        Tampil t(u);
        QCOMPARE(t.teksDari("galatProyek"), QStringLiteral("Akun Anda tidak punya akses ke proyek ini"));
        // A project is chosen, and the form is still not valid, because the account cannot reach
        // it.
        QVERIFY(!t.view.validasi());

        // the fetch fails: the error and a retry
        u.daftar.memuat = false;
        u.daftar.galat = QStringLiteral("Tidak dapat terhubung ke server.");
        t.view.segarkan(u.ctx());
        // The load error takes the place of the access message: without a list, access cannot be
        // judged.
        QCOMPARE(t.teksDari("galatProyek"), QStringLiteral("Gagal memuat proyek: Tidak dapat terhubung ke server."));
        QVERIFY(!t.cari<QWidget>("isianProyek")->isEnabled());
        auto *coba = t.cari<Tombol>("cobaLagiProyek");
        QVERIFY(coba);
        // the screen starts the fetch and refreshes the form while the button is still pressed
        u.saatMuatUlang = [&] {
            // Plays the screen's part inside the button's own click: clearing the error takes the
            // retry button out of the view while its handler is still running. The button must
            // live until that handler returns, and the case uses coba no more after the tap.
            u.daftar.galat.reset();
            u.daftar.memuat = true;
            t.view.segarkan(u.ctx());
        };
        QTest::mouseClick(coba, Qt::LeftButton);
        QCOMPARE(u.muatUlang, 1);

        // while the list loads the field waits
        QVERIFY(!t.cari<Tombol>("cobaLagiProyek"));
        QCOMPARE(t.teksDari("barisProyek"), QStringLiteral("Memuat daftar proyek…"));
        QVERIFY(!t.cari<QWidget>("isianProyek")->isEnabled());
    }

    void nomorBooking()
    {
        Uji u;
        u.item.proyek = u.daftar.isi[0];
        u.item.bookNo.setTeks(QStringLiteral("BK/2612/007"));
        Tampil t(u);
        auto *edit = t.cari<QLineEdit>("nomorBooking");
        QCOMPARE(edit->text(), QStringLiteral("BK/2612/007"));
        QVERIFY(edit->isReadOnly());
        QCOMPARE(t.teksDari("barisNomor"), QStringLiteral("Otomatis dari Kavera"));
        auto *manual = t.cari<IkonBulat>("tombolNomorManual");
        auto *ambil = t.cari<IkonBulat>("tombolAmbilNomor");
        QVERIFY(manual && ambil);
        // both show at the end of the box from the first display on, clear of the text
        QTRY_VERIFY(tampak(manual) && tampak(ambil));
        // Both rectangles are in parent coordinates, so the comparison holds as long as the edit
        // and the holder of the buttons are siblings.
        QVERIFY(edit->geometry().right() < ambil->parentWidget()->geometry().left());
        QCOMPARE(ambil->toolTip(), QStringLiteral("Ambil ulang nomor"));
        manual->klik();
        ambil->klik();
        QCOMPARE(u.manual, 1);
        QCOMPARE(u.ambil, 1);

        // manual entry: typing writes the sale; no manual button, the other one goes back
        u.item.nomorManual = true;
        t.view.segarkan(u.ctx());
        QVERIFY(!edit->isReadOnly());
        QVERIFY(!t.cari<IkonBulat>("tombolNomorManual"));
        // The buttons are looked up again after each refresh, as the view may replace them. The
        // edit is kept from the start, because it has to survive refreshes with its focus and
        // cursor.
        QCOMPARE(t.cari<IkonBulat>("tombolAmbilNomor")->toolTip(), QStringLiteral("Kembali ke nomor otomatis"));
        QTRY_VERIFY(tampak(t.cari<IkonBulat>("tombolAmbilNomor")));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(u.item.bookNo.teks(), QString());
        QVERIFY(t.teksDari("galatNomor").isEmpty()); // not checked on its own
        u.tampilMasalah = true;
        t.view.segarkan(u.ctx());
        QCOMPARE(t.teksDari("galatNomor"), QStringLiteral("Wajib diisi"));
        QTest::keyClicks(edit, QStringLiteral("BK-1"));
        QCOMPARE(u.item.bookNo.teks(), QStringLiteral("BK-1"));
        // No refresh stands between the typing and this check: the field clears its own error as
        // soon as the sale's text is no longer empty.
        QVERIFY(t.teksDari("galatNomor").isEmpty());

        // fetching: the spinner instead of the buttons (the screen refreshes inside the tap)
        u.saatAmbil = [&] {
            // The refresh comes while the tapped button is still handling its click, and it
            // replaces that button with the spinner.
            u.item.memuatNomor = true;
            t.view.segarkan(u.ctx());
        };
        QTest::mouseClick(t.cari<IkonBulat>("tombolAmbilNomor"), Qt::LeftButton);
        // One call from klik() earlier and one from this mouse click.
        QCOMPARE(u.ambil, 2);
        QVERIFY(t.cari<QWidget>("pemutarNomor"));
        QTRY_VERIFY(tampak(t.cari<QWidget>("pemutarNomor")));
        QVERIFY(!t.cari<IkonBulat>("tombolAmbilNomor"));
        QCOMPARE(t.teksDari("barisNomor"), QStringLiteral("Mengambil nomor dari server…"));

        // a number the sale sets shows in the field
        u.item.bookNo.setTeks(QStringLiteral("BK/2612/008"));
        // Checked without a segarkan: the edit follows the sale's text directly, which lets a
        // fetched number appear at once.
        QCOMPARE(edit->text(), QStringLiteral("BK/2612/008"));

        // the number has come (as on a first sale, whose project is chosen once the page shows):
        // the buttons are back in place of the spinner
        u.item.memuatNomor = false;
        u.item.nomorManual = false;
        t.view.segarkan(u.ctx());
        QTRY_VERIFY(tampak(t.cari<IkonBulat>("tombolNomorManual")) && tampak(t.cari<IkonBulat>("tombolAmbilNomor")));
    }

    void ubahBooking()
    {
        Uji u;
        // A booking id marks the sale as an existing booking. Its project is fixed and its number
        // cannot be fetched or switched to manual, but the date stays open to change.
        u.item.bookId = QStringLiteral("551");
        u.item.proyek = u.daftar.isi[0];
        u.item.bookNo.setTeks(QStringLiteral("BK/2611/003"));
        Tampil t(u);
        QVERIFY(!t.cari<QWidget>("isianProyek")->isEnabled());
        QVERIFY(!t.cari<IkonBulat>("tombolNomorManual"));
        QVERIFY(!t.cari<IkonBulat>("tombolAmbilNomor"));
        QVERIFY(t.cari<QWidget>("tanggalBooking")->isEnabled());
    }

    void mengirimLaluGagal()
    {
        Uji u;
        u.item.proyek = u.daftar.isi[0];
        u.item.status = KirimStatus::sending;
        // The sale is already being sent when the view is first built, so the locks must come from
        // the first context and not only from a later change of status.
        Tampil t(u);
        QCOMPARE(t.cari<Pill>("pilStatus")->teks(), QStringLiteral("Mengirim…"));
        QVERIFY(!t.cari<QWidget>("isianProyek")->isEnabled());
        QVERIFY(!t.cari<QWidget>("tanggalBooking")->isEnabled());
        QVERIFY(!t.cari<QLineEdit>("nomorBooking")->isEnabled());
        QVERIFY(!t.cari<IkonBulat>("tombolAmbilNomor"));
        auto *langkah = static_cast<LangkahUji *>(t.view.langkah());
        QVERIFY(langkah->nama->terkunci());
        QVERIFY(langkah->saran->terkunci());
        // The holder that animates the banner is two levels above the box. Its height is what the
        // form's layout sees, so that is measured and not the hidden box.
        QWidget *munculBanner = t.cari<QWidget>("bannerStatus")->parentWidget()->parentWidget();
        QVERIFY(!t.cari<QWidget>("bannerStatus")->isVisible());
        QCOMPARE(munculBanner->height(), 0); // hidden, it takes no room

        u.item.status = KirimStatus::failed;
        u.item.gagal = QStringLiteral("Unit sudah dibooking");
        t.view.segarkan(u.ctx());
        QCOMPARE(t.cari<Pill>("pilStatus")->teks(), QStringLiteral("Gagal"));
        QVERIFY(t.cari<QWidget>("isianProyek")->isEnabled());
        QVERIFY(t.cari<QWidget>("tanggalBooking")->isEnabled());
        QVERIFY(t.cari<QLineEdit>("nomorBooking")->isEnabled());
        QVERIFY(!langkah->nama->terkunci());
        QVERIFY(!langkah->saran->terkunci());
        auto *banner = t.cari<QWidget>("bannerStatus");
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->findChild<TeksTema *>(QStringLiteral("teksPesan"))->teks(),
                 QStringLiteral("Gagal dikirim: Unit sudah dibooking"));
        // it grows into its place: 16 above the box, then the box
        QTRY_COMPARE(munculBanner->height(), 16 + banner->height());
        // Guards the line above, which a box with no height would also pass, at 16 + 0.
        QVERIFY(banner->height() > 30);
    }

    void terkirim()
    {
        Uji u;
        u.item.proyek = u.daftar.isi[0];
        u.item.bookNo.setTeks(QStringLiteral("BK/2612/007"));
        u.item.status = KirimStatus::success;
        // On a sent sale this is the server's note and not an error; the banner below quotes it
        // after the booking number.
        u.item.gagal = QStringLiteral("Booking tersimpan");
        Tampil t(u);
        QCOMPARE(t.cari<Pill>("pilStatus")->teks(), QStringLiteral("Terkirim"));
        auto *banner = t.cari<QWidget>("bannerStatus");
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->findChild<TeksTema *>(QStringLiteral("teksPesan"))->teks(),
                 QStringLiteral("Terkirim sebagai BK/2612/007 — Booking tersimpan"));
        QVERIFY(!t.cari<QLineEdit>("nomorBooking")->isEnabled());
    }

    void saranField()
    {
        Uji u;
        Tampil t(u);
        SaranField *f = static_cast<LangkahUji *>(t.view.langkah())->saran;
        QVERIFY(!f->daftarTerbuka());
        f->lineEdit()->setFocus();
        QTRY_VERIFY(f->daftarTerbuka());
        // With an empty text all three suggestions of LangkahUji are offered.
        QCOMPARE(f->saranTampil().size(), 3);
        const int sebelum = u.berubah;
        QTest::keyClicks(f->lineEdit(), QStringLiteral("DO"));
        QCOMPARE(u.item.profesiDesc.teks(), QStringLiteral("DO"));
        // One change for each of the two keys.
        QCOMPARE(u.berubah, sebelum + 2); // every change refreshes the form
        // Case does not matter: "DO" is found in "Dosen" and in neither "Guru SD" nor "Pegawai
        // Negeri".
        QCOMPARE(f->saranTampil(), QStringList{QStringLiteral("Dosen")});
        QVERIFY(f->daftarTerbuka());
        f->pilih(QStringLiteral("Dosen"));
        QCOMPARE(u.item.profesiDesc.teks(), QStringLiteral("Dosen"));
        QCOMPARE(f->lineEdit()->text(), QStringLiteral("Dosen"));
        // Picking a suggestion replaces the whole text but counts as a single change, so 2 + 1 =
        // 3.
        QCOMPARE(u.berubah, sebelum + 3);
        QVERIFY(!f->daftarTerbuka());

        // the list hangs below the field, at most 420 wide
        QTest::keyClick(f->lineEdit(), Qt::Key_Backspace);
        QTRY_VERIFY(f->daftarTerbuka());
        const QPoint bawahField = f->mapTo(f->window(), QPoint(0, f->height()));
        // Both values are in the window's coordinates. The top of the list may lie up to 4 below
        // the field's lower edge.
        QVERIFY(f->daftar()->geometry().top() <= bawahField.y() + 4);
        QVERIFY(f->daftar()->width() <= 420 + 60);

        // losing the focus closes it; a locked sale cannot be typed into
        t.cari<QLineEdit>("nomorBooking")->setFocus();
        f->lineEdit()->clearFocus();
        QTRY_VERIFY(!f->daftarTerbuka());
        // Locking disables the line edit and must also stop pilih, which does not go through the
        // keyboard: the text stays "Dose".
        u.item.status = KirimStatus::sending;
        t.view.segarkan(u.ctx());
        QVERIFY(!f->lineEdit()->isEnabled());
        f->pilih(QStringLiteral("Guru SD"));
        QCOMPARE(u.item.profesiDesc.teks(), QStringLiteral("Dose"));
    }

    void gambar()
    {
        // Renders the view for a look by eye: light and dark, wide and narrow.
        const QString folder = uji::folderGambar();
        // Without a folder the case is reported as skipped and not as passed.
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                // A new sale and view for each picture, with many states at once: a failed send,
                // shown problems, a chosen unit and a filled name.
                Uji u;
                u.tampilMasalah = true;
                u.item.proyek = u.daftar.isi[0];
                u.item.bookNo.setTeks(QStringLiteral("BK/GA/2612/0007"));
                u.item.nama.setTeks(QStringLiteral("Budi Santoso"));
                Unit unit;
                unit.blok = QStringLiteral("A-12");
                unit.cluster = QStringLiteral("Melati");
                u.item.unit = unit;
                u.item.status = KirimStatus::failed;
                u.item.gagal = QStringLiteral("Unit sudah dibooking oleh penjualan lain");
                Tampil t(u, lebar);
                // The banner and the step bar move after the first display; a picture taken
                // earlier would catch them half way.
                QVERIFY(uji::tungguGerakDiam(&t.view));
                const QString nama = QStringLiteral("%1/form_%2_%3.png")
                                         .arg(folder, QString::number(lebar),
                                              gelap ? QStringLiteral("gelap") : QStringLiteral("terang"));
                QVERIFY(t.view.grab().save(nama));
                // The two extra pictures are taken once, in the light and wide round. The whole
                // run therefore gives six files: four of the form, one of the suggestions and one
                // of the menu.
                if (lebar == 1280 && !gelap) {
                    // the suggestion list under its field, and the project menu
                    SaranField *f = static_cast<LangkahUji *>(t.view.langkah())->saran;
                    f->lineEdit()->setFocus();
                    QVERIFY(uji::tungguGerakDiam(&t.view));
                    QVERIFY(t.view.grab().save(folder + QStringLiteral("/form_saran.png")));
                    QTest::mouseClick(t.cari<QWidget>("isianProyek"), Qt::LeftButton);
                    QVERIFY(uji::tungguGerakDiam(&t.view));
                    QVERIFY(t.view.grab().save(folder + QStringLiteral("/form_menu_proyek.png")));
                    // The menu is closed and has come to rest before the view is destroyed at the
                    // end of the round.
                    if (MenuPil *m = MenuPil::terbuka(&t.view))
                        m->tutup();
                    QVERIFY(uji::tungguGerakDiam(&t.view));
                }
            }
        }
        // The loop ends in the dark theme, while initTestCase sets the theme just once, so it is
        // put back here for whatever runs next.
        uji::terapkanTema();
    }
};

QTEST_MAIN(PenjualanFormViewTest)
#include "penjualan_form_view_test.moc"
