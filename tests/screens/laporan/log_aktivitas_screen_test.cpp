/*
 * Drives the activity-log screen through its public methods and named child widgets, with the
 * clock, role lookup, project and log reads, PDF builder and preview replaced by functions that
 * share one record. Before a test runs, a fresh record is installed; the test may adjust it, then
 * buka builds the page and waits for the first read. Whatever must shape that first read is
 * therefore set before buka. Checks compare what the screen shows with what the replacements
 * recorded. Most waits poll with QTRY macros, because reads and dialogs finish in the event loop.
 */
#include <memory>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include "screens/halaman/halaman_daftar.h"
#include "screens/laporan/log_aktivitas_screen.h"
#include "services/galat.h"
#include "shell/halaman.h"
#include "tema_uji.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;

namespace {

// The sample entries, range labels, day headings and file name expected below are written against
// this day, so moving it means changing them too.
const QDate kHariIni(2026, 12, 25);

// An entry without a time is built by passing std::nullopt for waktu; versi and detail stay empty
// unless given.
EntriLog entri(QString aksi, QString user, QString oleh, QString proyek, std::optional<QDateTime> waktu,
               QString versi = {}, QString detail = {})
{
    EntriLog e;
    e.aksi = std::move(aksi);
    e.user = std::move(user);
    e.oleh = std::move(oleh);
    e.proyek = std::move(proyek);
    e.waktu = std::move(waktu);
    e.versi = std::move(versi);
    e.detail = std::move(detail);
    return e;
}

// Gives a full hour of a day in December 2026, the month of kHariIni. hari must be 1 to 31 and jam
// 0 to 23, or Qt yields an invalid date-time rather than an error.
QDateTime pada(int hari, int jam)
{
    return QDateTime(QDate(2026, 12, hari), QTime(jam, 0));
}

// The log of the fake server: the entries of each range asked for.
QList<EntriLog> logUji()
{
    // Tests rely on positions here: the first entry is the login, at(1) a payment with time,
    // version and markup, at(3) a contract with neither time nor version. An empty project and
    // project "0" both end up on the "Umum" card.
    return {
        entri(QStringLiteral("login"), QStringLiteral("admin"), QStringLiteral("ADMIN it"), QString(), pada(25, 9)),
        entri(QStringLiteral("pembayaran"), QStringLiteral("rina"), QStringLiteral("rina kasir"), QStringLiteral("12"),
              pada(25, 10), QStringLiteral("1.2.10"), QStringLiteral("Bayar <b>A-1</b> &amp; kontrak")),
        entri(QStringLiteral("tindak_lanjut"), QStringLiteral("budi"), QStringLiteral("Budi"), QStringLiteral("12"),
              pada(25, 8), QStringLiteral("1.2.9")),
        entri(QStringLiteral("kontrak"), QStringLiteral("rina"), QStringLiteral("rina kasir"), QStringLiteral("12"),
              std::nullopt, QString(), QStringLiteral("PPJB-GAR/001")),
        entri(QStringLiteral("penjualan"), QStringLiteral("budi"), QStringLiteral("Budi"), QStringLiteral("7"),
              pada(24, 16), QStringLiteral("1.2.9")),
        entri(QStringLiteral("logout"), QStringLiteral("budi"), QStringLiteral("Budi"), QStringLiteral("0"),
              pada(24, 17)),
    };
}

// The record shared by a test and the replaced functions: the test sets the answers, the functions
// log the calls.
struct Palsu {
    // Filled when a read starts, before its delay, so its size counts reads asked for while
    // selesai counts those that ran to their end.
    QList<QPair<QDate, QDate>> minta;
    // Raised just before the result or the exception, so a failing read counts as well.
    int selesai = 0;
    // With 0 the read does not suspend on a timer at all.
    int tundaMs = 0;
    // The delay of the next reads, one per read (none: tundaMs).
    QList<int> tunda;
    // When set, a log read ends in an ApiException with this message instead of returning entries.
    std::optional<QString> gagal;
    // The default ignores the range and gives the same six entries for any dates; a test that
    // needs range-dependent answers replaces it.
    std::function<QList<EntriLog>(QDate, QDate)> isi = [](QDate, QDate) { return logUji(); };
    QString jabatan = QStringLiteral("IT");
    int bacaProyek = 0;
    int pdf = 0;
    // Stays empty until a PDF is built, then holds the report of the latest build.
    std::optional<LaporanLog> laporan;
    QString namaPratinjau;
};

} // namespace

class LogAktivitasScreenTest : public QObject {
    Q_OBJECT

    std::shared_ptr<Palsu> palsu;
    // Owns the whole page; layar points inside it and must not be used once this is reset.
    std::unique_ptr<KontenShell> bingkai;
    LogAktivitasScreen *layar = nullptr;

    // Must run before the page is built, since buka triggers the role, project and log reads that
    // these functions answer.
    void pasangPalsu()
    {
        // A new record per test brings the counters back to 0 and drops answers set by the test
        // before.
        palsu = std::make_shared<Palsu>();
        std::shared_ptr<Palsu> p = palsu;
        LogAktivitasScreen::hariIni() = [] { return kHariIni; };
        LogAktivitasScreen::bacaJabatan() = [p](UserSession) -> QCoro::Task<QString> { co_return p->jabatan; };
        LogAktivitasScreen::bacaProyek() = [p](UserSession) -> QCoro::Task<QList<Proyek>> {
            // Lets buka wait until the projects were asked for, and lets bukanIt prove that they
            // never were.
            ++p->bacaProyek;
            Proyek a;
            a.id = QStringLiteral("12");
            // The names are upper case on purpose for the checks: the screen is expected to show
            // this one as "Griya Asri Residence".
            a.nama = QStringLiteral("GRIYA ASRI RESIDENCE");
            a.kode = QStringLiteral("GAR");
            Proyek b;
            b.id = QStringLiteral("7");
            b.nama = QStringLiteral("TAMAN SENTOSA");
            co_return QList<Proyek>{a, b};
        };
        LogAktivitasScreen::bacaLog() = [p](UserSession, QDate dari, QDate sampai) -> QCoro::Task<QList<EntriLog>> {
            p->minta.append({dari, sampai});
            // A queued delay is used up by one read. With {300, 10} the next read waits 300 ms,
            // the one after it 10 ms, and later ones fall back to tundaMs.
            const int tunda = p->tunda.isEmpty() ? p->tundaMs : p->tunda.takeFirst();
            // The outcome is fixed before the delay, so changing the record while a read is
            // pending affects only later reads.
            const std::optional<QString> gagal = p->gagal;
            const QList<EntriLog> isi = p->isi(dari, sampai);
            if (tunda > 0) {
                QTimer t;
                t.setSingleShot(true);
                t.start(tunda);
                // Suspends until the timer fires, which leaves the event loop free to start and
                // finish other reads in the meantime.
                co_await t;
            }
            ++p->selesai;
            if (gagal)
                throw ApiException(*gagal);
            co_return isi;
        };
        LogAktivitasScreen::buatPdf() = [p](LaporanLog l) -> QCoro::Task<QByteArray> {
            ++p->pdf;
            // Kept so that a test can check what the screen put into the report without reading a
            // PDF.
            p->laporan = l;
            co_return QByteArray("%PDF-1.4");
        };
        LogAktivitasScreen::pratinjau() = [p](QWidget *, QByteArray, QString, QString nama) -> QCoro::Task<void> {
            p->namaPratinjau = nama;
            co_return;
        };
    }

    // Returns once the page has settled: the role is known and, where access is allowed, one log
    // read has completed and the projects were asked for. Tests count on from there, so their next
    // read is number 2.
    void buka(int lebar = 1280)
    {
        UserSession s;
        s.company = QStringLiteral("GAS");
        s.perusahaan = QStringLiteral("PT Griya");
        s.username = QStringLiteral("admin");
        s.namaKaryawan = QStringLiteral("Admin IT");
        bingkai.reset(LogAktivitasScreen::halaman(s));
        // The cast gives null if the frame holds another kind of page, which the check below
        // reports before layar is used.
        layar = qobject_cast<LogAktivitasScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, 800);
        bingkai->show();
        // The role arrives asynchronously; asking bolehBuka earlier would not yet reflect it.
        QTRY_VERIFY(layar->jabatanSiap());
        // Without access no read is started, so waiting for one would run into the timeout.
        if (layar->bolehBuka()) {
            QTRY_COMPARE(layar->jumlahBaca(), 1);
            QTRY_COMPARE(palsu->bacaProyek, 1);
        }
    }

    template <class T> QList<T *> cari(const QString &nama) const
    {
        QList<T *> hasil;
        for (T *w : bingkai->findChildren<T *>(nama))
            if (w->isVisibleTo(bingkai.get()))
                hasil.append(w);
        return hasil;
    }

    // Names come in the order in which the cards stand as children of the page; gridDanHari
    // compares them as the grid's order.
    QStringList namaKartu() const
    {
        QStringList n;
        for (QWidget *k : bingkai->findChildren<QWidget *>(QStringLiteral("log.kartuProyek")))
            n.append(k->findChild<TeksTema *>(QStringLiteral("log.kartuProyek.nama"))->teks());
        return n;
    }

    // Reads the action labels from the rows of the open project, so daftarHari must exist: open a
    // project and wait for the list first.
    QStringList aksiBaris() const
    {
        QStringList hasil;
        for (Pill *p : layar->daftarHari()->findChildren<Pill *>(QStringLiteral("log.aksi")))
            hasil.append(p->teks());
        return hasil;
    }

private Q_SLOTS:
    // Runs once for the whole class. Dialog animations shrink to 1 ms, so waiting for a dialog to
    // open or vanish stays short.
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    // Runs before each test function and again for each data row, so no test sees the record of
    // another.
    void init()
    {
        uji::terapkanTema();
        pasangPalsu();
    }

    void cleanup()
    {
        // Destroys the page and with it the screen, hence the pointer is cleared right after.
        bingkai.reset();
        layar = nullptr;
        // processEvents alone does not carry out pending deleteLater calls, so they are sent
        // explicitly. Repeating the pair lets deletions and events posted by one round be handled
        // in the next.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Not IT: only the padlock panel, and the log is never read.
    void bukanIt_data()
    {
        QTest::addColumn<QString>("jabatan");
        QTest::newRow("kasir") << QStringLiteral("KASIR");
        // A missing role must lock the page just like a wrong one.
        QTest::newRow("tanpa jabatan") << QString();
    }
    void bukanIt()
    {
        QFETCH(QString, jabatan);
        palsu->jabatan = jabatan;
        buka();
        QVERIFY(!layar->bolehBuka());
        auto *p = bingkai->findChild<PesanLaporan *>(QStringLiteral("log.khususIt"));
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Khusus IT"));
        QCOMPARE(p->pesan(), QStringLiteral("Log aktivitas hanya bisa dibuka karyawan berjabatan IT."));
        // The panel offers no retry, because reading again would not change the role.
        QVERIFY(!p->tombolCoba());
        // Even an explicit refresh must not reach the server while the page is locked.
        layar->segarkan();
        QCoreApplication::processEvents();
        QVERIFY(palsu->minta.isEmpty());
        QCOMPARE(palsu->bacaProyek, 0);
        QVERIFY(!layar->kerangka());
    }

    // The ranges: today first; "Kemarin" asks yesterday; the same range again reads nothing;
    // the range chip cannot be removed on "Hari ini"; reset goes back to today.
    void rentang()
    {
        buka();
        // A range is a pair of inclusive days, so a single day has the same date at both ends.
        QCOMPARE(palsu->minta.first(), qMakePair(kHariIni, kHariIni));
        QCOMPARE(layar->periode(), QStringLiteral("25/12/2026 (hari ini)"));
        QCOMPARE(layar->barFilter()->aktif().first().label, QStringLiteral("Rentang: Hari ini"));
        // An empty onHapus is how a chip says it cannot be removed.
        QVERIFY(!layar->barFilter()->aktif().first().onHapus);
        QVERIFY(
            layar->teksSubjudul().startsWith(QStringLiteral("Siapa melakukan apa di aplikasi ini  ·  diperbarui ")));

        layar->pilihRentang(RentangLog::kemarin);
        QTRY_COMPARE(layar->jumlahBaca(), 2);
        QCOMPARE(palsu->minta.last(), qMakePair(kHariIni.addDays(-1), kHariIni.addDays(-1)));
        QCOMPARE(layar->periode(), QStringLiteral("24/12/2026 (kemarin)"));
        layar->pilihRentang(RentangLog::kemarin);
        layar->pilihRentang(RentangLog::tujuh);
        QTRY_COMPARE(layar->jumlahBaca(), 3);
        QCOMPARE(palsu->minta.size(), 3); // the repeated choice asked nothing
        // Seven days include today: 25 December minus 6 gives 19 December, and 19 to 25 are seven
        // dates.
        QCOMPARE(palsu->minta.last(), qMakePair(kHariIni.addDays(-6), kHariIni));
        QCOMPARE(layar->periode(), QStringLiteral("19/12/2026 – 25/12/2026 (7 hari)"));
        const FilterAktif chip = layar->barFilter()->aktif().first();
        QCOMPARE(chip.label, QStringLiteral("Rentang: 7 hari"));
        QVERIFY(chip.onHapus);
        // Called directly in place of a click on the chip. It goes back to today, which is a new
        // range and so costs a fourth read.
        chip.onHapus();
        QTRY_COMPARE(layar->jumlahBaca(), 4);
        QCOMPARE(layar->rentang(), RentangLog::hariIni);
    }

    // Chips and tiles follow the user and the search, not the category; the search matches
    // words in any order; the category filters what is shown without a read.
    void hitungan()
    {
        buka();
        // Reads the four tiles afresh on each call, in the order total, active users, follow-ups,
        // data input.
        const auto ubin = [this] {
            QStringList n;
            for (const QString &c :
                 {u"Total Aktivitas"_qs, u"Pengguna Aktif"_qs, u"Tindak Lanjut"_qs, u"Input Data"_qs})
                n.append(bingkai->findChild<UbinAngka *>(QStringLiteral("log.ubin.") + c)->nilai());
            return n;
        };
        // From the sample log: six entries; admin, rina and budi make three users; one
        // tindak_lanjut; pembayaran, kontrak and penjualan make three inputs.
        QCOMPARE(ubin(), (QStringList{u"6"_qs, u"3"_qs, u"1"_qs, u"3"_qs}));
        layar->pilihKategori(KategoriLog::input);
        QCOMPARE(ubin(), (QStringList{u"6"_qs, u"3"_qs, u"1"_qs, u"3"_qs}));
        QCOMPARE(layar->hasil().jumlahKategori(KategoriLog::semua), 6);
        // Only the three input entries are shown, while the count for "semua" above remains 6.
        QCOMPARE(layar->hasil().tampil.size(), 3);
        QCOMPARE(layar->barFilter()->aktif().last().label, QStringLiteral("Input data"));

        QTest::keyClicks(layar->fieldCari(), QStringLiteral("KONTRAK rina"));
        QCOMPARE(layar->cari(), QStringLiteral("KONTRAK rina"));
        // Two entries by rina match: the payment, whose detail contains "kontrak", and the
        // contract itself. That is one user, no follow-up and two inputs.
        QCOMPARE(ubin(), (QStringList{u"2"_qs, u"1"_qs, u"0"_qs, u"2"_qs}));
        layar->fieldCari()->setText(QStringLiteral("rina   kontrak "));
        QCOMPARE(layar->hasil().cocok.size(), 2);
        // Still the read made by buka: category and search work on the entries already loaded.
        QCOMPARE(layar->jumlahBaca(), 1);

        // The category chips in the sheet carry the counts of the matched entries.
        layar->fieldCari()->clear();
        LembarFilter *l = layar->barFilter()->buka();
        QVERIFY(l);
        QTRY_VERIFY(l->findChild<ChipPil *>(QStringLiteral("log.kategori.Input data")));
        // The sheet opens with the category chosen earlier already marked, since clearing the
        // search does not touch it.
        QVERIFY(l->findChild<ChipPil *>(QStringLiteral("log.kategori.Input data"))->dipilih());
        l->tutup();
    }

    // The grid: the no-project card last whatever its count; a card opens its project by day
    // with "Tanpa tanggal"; back keeps the sort.
    void gridDanHari()
    {
        buka();
        // Project 12 has three entries, project 7 has one and "Umum" has two, so sorting purely by
        // count would put "Umum" before "Taman Sentosa".
        QTRY_COMPARE(namaKartu(), (QStringList{u"Griya Asri Residence"_qs, u"Taman Sentosa"_qs, u"Umum"_qs}));
        auto *kartu = bingkai->findChildren<QWidget *>(QStringLiteral("log.kartuProyek")).first();
        QCOMPARE(kartu->findChild<TeksTema *>(QStringLiteral("log.kartuProyek.jumlah"))->teks(), QStringLiteral("3"));
        // Three entries but two people, as rina made both the payment and the contract.
        QCOMPARE(kartu->findChild<TeksTema *>(QStringLiteral("log.kartuProyek.pengguna"))->teks(),
                 QStringLiteral("2 pengguna"));
        // The latest entry is the payment at 10:00; the contract has no time and cannot be the
        // last one.
        QCOMPARE(kartu->findChild<TeksTema *>(QStringLiteral("log.kartuProyek.terakhir"))->teks(),
                 QStringLiteral("Terakhir 10:00 · Catat pembayaran · Rina Kasir"));
        // The people, in order of first appearance.
        auto *orang = kartu->findChild<QWidget *>(QStringLiteral("log.kartuProyek.orang"));
        QVERIFY(orang);
        QCOMPARE(orang->property("nama").toStringList(), (QStringList{u"Rina Kasir"_qs, u"Budi"_qs}));

        QTest::mouseClick(kartu, Qt::LeftButton);
        QTRY_COMPARE(layar->proyekBuka(), std::optional<QString>(QStringLiteral("12")));
        QTRY_VERIFY(layar->daftarHari());
        QStringList judul;
        for (TeksTema *t : layar->daftarHari()->findChildren<TeksTema *>(QStringLiteral("log.judulHari")))
            judul.append(t->teks());
        // The payment and the follow-up share one day, and the contract without a time gets the
        // closing section.
        QCOMPARE(judul, (QStringList{tanggalPanjang(kHariIni).toUpper(), u"TANPA TANGGAL"_qs}));
        QCOMPARE(bingkai->findChild<Pill *>(QStringLiteral("log.jumlahProyek"))->teks(), QStringLiteral("3 aktivitas"));
        // The row without a time shows "–"; markup in a detail stays as typed.
        QStringList jamTeks;
        for (TeksTema *t : layar->daftarHari()->findChildren<TeksTema *>(QStringLiteral("log.jam")))
            jamTeks.append(t->teks());
        QCOMPARE(jamTeks, (QStringList{u"10:00"_qs, u"08:00"_qs, u"–"_qs}));
        QCOMPARE(layar->daftarHari()->findChildren<TeksTema *>(QStringLiteral("log.detail")).first()->teks(),
                 QStringLiteral("Bayar <b>A-1</b> &amp; kontrak"));

        layar->klikKolom(0);
        QCOMPARE(jamTeks.size(), 3);
        // Closing keeps the sort that the column click set; opening a project is what clears it,
        // as the checks below show.
        layar->tutupProyek();
        QVERIFY(!layar->proyekBuka());
        QVERIFY(layar->urut().adaKolom());
        layar->bukaProyek(QStringLiteral("12"));
        QVERIFY(!layar->urut().adaKolom());

        // A filter that empties the open project keeps its header with the empty panel.
        layar->pilihKategori(KategoriLog::akun);
        // Project 12 holds a payment, a follow-up and a contract, none of them an account entry,
        // so the filter leaves nothing to show.
        QVERIFY(bingkai->findChild<PesanLaporan *>(QStringLiteral("log.proyekKosong")));
        QVERIFY(layar->tampil().isEmpty());
    }

    // "Versi": ascending naturally (1.2.9 before 1.2.10), descending, then the log's order;
    // an entry without a version stays last.
    void urutVersi()
    {
        buka();
        layar->bukaProyek(QStringLiteral("12"));
        QTRY_VERIFY(layar->daftarHari());
        auto *kepala = layar->daftarHari()->findChild<KepalaDaftar *>(QStringLiteral("tabel"));
        QVERIFY(kepala);
        QCOMPARE(aksiBaris(), (QStringList{u"Catat pembayaran"_qs, u"Tindak lanjut"_qs, u"Buat kontrak"_qs}));
        // The first click sorts ascending by the numbers in the version. Compared as text,
        // "1.2.10" would come before "1.2.9" because "1" sorts before "9".
        layar->klikKolom(3);
        QCOMPARE(aksiBaris(), (QStringList{u"Tindak lanjut"_qs, u"Catat pembayaran"_qs, u"Buat kontrak"_qs}));
        // Descending swaps only the two rows that have a version; the contract stays at the end.
        layar->klikKolom(3);
        QCOMPARE(aksiBaris(), (QStringList{u"Catat pembayaran"_qs, u"Tindak lanjut"_qs, u"Buat kontrak"_qs}));
        // The third click removes the sort instead of starting over with ascending.
        layar->klikKolom(3);
        QVERIFY(!layar->urut().adaKolom());
        QCOMPARE(aksiBaris(), (QStringList{u"Catat pembayaran"_qs, u"Tindak lanjut"_qs, u"Buat kontrak"_qs}));
    }

    // The detail dialog: the lines with values, plain and selectable; no "Waktu" without a time.
    void rincian()
    {
        buka();
        const QList<EntriLog> log = logUji();
        layar->rincian(log.at(1));
        KerangkaDialog *d = nullptr;
        QTRY_VERIFY((d = bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.rincian"))));
        QCOMPARE(d->judul(), QStringLiteral("Catat pembayaran"));
        // Gives nullopt when a line is absent, which sets it apart from a line with empty text. d
        // is captured by reference, so the same lambda reads the second dialog later on.
        const auto nilai = [&d](const QString &label) {
            auto *t = d->findChild<TeksTema *>(QStringLiteral("log.rincian.") + label);
            return t ? std::optional(t->teks()) : std::nullopt;
        };
        QCOMPARE(nilai(u"Waktu"_qs), tanggalPanjang(kHariIni) + QStringLiteral(", 10:00"));
        // The display name comes from oleh, capitalised, with the login name in brackets.
        QCOMPARE(nilai(u"Pengguna"_qs), QStringLiteral("Rina Kasir (rina)"));
        // The entry carries no role, so its line is left out rather than shown blank.
        QVERIFY(!nilai(u"Jabatan"_qs));
        // The entry holds only the id "12"; the name comes from the projects read when the page
        // opened.
        QCOMPARE(nilai(u"Proyek"_qs), QStringLiteral("Griya Asri Residence"));
        QCOMPARE(nilai(u"Kategori"_qs), QStringLiteral("Input data"));
        QCOMPARE(nilai(u"Detail"_qs), QStringLiteral("Bayar <b>A-1</b> &amp; kontrak"));
        QCOMPARE(nilai(u"Versi aplikasi"_qs), QStringLiteral("v1.2.10"));
        QVERIFY(d->findChild<TeksTema *>(QStringLiteral("log.rincian.Detail"))->bisaDipilih());
        d->findChild<Tombol *>(QStringLiteral("log.rincian.tutup"))->klik();
        // Waits for the first dialog to be gone, or the search below could find it instead of the
        // second one.
        QTRY_VERIFY(!bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.rincian")));

        layar->rincian(log.at(3));
        QTRY_VERIFY((d = bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.rincian"))));
        QVERIFY(!nilai(u"Waktu"_qs));
        QVERIFY(!nilai(u"Versi aplikasi"_qs));
    }

    // Export: "Batal" builds nothing; the full report goes to the preview with the page's
    // entries, filter lines and file name.
    void ekspor()
    {
        buka();
        layar->eksporPdf();
        KerangkaDialog *d = nullptr;
        QTRY_VERIFY((d = bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor"))));
        QCOMPARE(d->findChild<TeksTema *>(QStringLiteral("log.dialogEkspor.teks"))->teks(),
                 QStringLiteral("6 aktivitas · periode 25/12/2026 (hari ini) · semua proyek.\n\nIsi laporan mengikuti "
                                "saringan yang sedang dipakai."));
        // Six entries are within the detail bound, so the note tested in eksporBatas is absent.
        QVERIFY(!d->findChild<TeksTema *>(QStringLiteral("log.dialogEkspor.batas")));
        QSignalSpy selesai(layar, &LogAktivitasScreen::selesaiEkspor);
        d->findChild<Tombol *>(QStringLiteral("log.ekspor.batal"))->klik();
        // The signal is sent for a cancelled export as well, so it marks the end of the flow and
        // not a built PDF.
        QTRY_COMPARE(selesai.size(), 1);
        QCOMPARE(palsu->pdf, 0);
        QVERIFY(!layar->mengekspor());
        QTRY_VERIFY(!bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor")));

        layar->pilihPengguna(QStringLiteral("rina"));
        layar->bukaProyek(QStringLiteral("12"));
        layar->eksporPdf();
        QTRY_VERIFY((d = bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor"))));
        d->findChild<Tombol *>(QStringLiteral("log.ekspor.lengkap"))->klik();
        QTRY_COMPARE(selesai.size(), 2);
        QCOMPARE(palsu->pdf, 1);
        QVERIFY(palsu->laporan->rincian);
        // User rina within project 12 leaves the payment and the contract; the export follows both
        // filters.
        QCOMPARE(palsu->laporan->entri.size(), 2);
        QCOMPARE(palsu->laporan->saringan,
                 (QStringList{u"Proyek: Griya Asri Residence"_qs, u"Pengguna: Rina Kasir"_qs}));
        // Joins perusahaan and company of the session set up in buka.
        QCOMPARE(palsu->laporan->perusahaan, QStringLiteral("PT Griya · GAS"));
        QCOMPARE(palsu->laporan->dicetakOleh, QStringLiteral("Admin IT"));
        // The name carries the open project and the date of the one-day range, written year first.
        QCOMPARE(palsu->namaPratinjau, QStringLiteral("Laporan Aktivitas Griya Asri Residence 2026-12-25.pdf"));
    }

    // Above the detail bound, the dialog says the detail lists only the first entries.
    void eksporBatas()
    {
        palsu->isi = [](QDate, QDate) {
            QList<EntriLog> l;
            // The loop includes the bound itself, giving kBatasRincianLog + 1 entries: the
            // smallest log that must show the note.
            for (int i = 0; i <= kBatasRincianLog; ++i)
                l.append(entri(QStringLiteral("login"), QStringLiteral("u%1").arg(i % 40), QString(), QString(),
                               pada(25, i % 24)));
            return l;
        };
        buka();
        layar->eksporPdf();
        KerangkaDialog *d = nullptr;
        QTRY_VERIFY((d = bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor"))));
        QVERIFY(d->findChild<TeksTema *>(QStringLiteral("log.dialogEkspor.batas")));
        d->findChild<Tombol *>(QStringLiteral("log.ekspor.batal"))->klik();
        QTRY_VERIFY(!bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor")));
    }

    // A chosen user absent from a new range stays visible: the picker item and a removable chip.
    void penggunaHilang()
    {
        buka();
        layar->pilihPengguna(QStringLiteral("rina"));
        QCOMPARE(layar->fieldPengguna()->nilai(), std::optional<QString>(QStringLiteral("Rina Kasir")));
        // From now on a read returns only the login by admin, so rina is no longer in the loaded
        // log.
        palsu->isi = [](QDate, QDate) { return QList<EntriLog>{logUji().first()}; };
        layar->pilihRentang(RentangLog::kemarin);
        QTRY_COMPARE(layar->jumlahBaca(), 2);
        QCOMPARE(layar->pengguna(), QStringLiteral("rina"));
        QCOMPARE(layar->fieldPengguna()->nilai(), std::optional<QString>(QStringLiteral("Rina Kasir")));
        QVERIFY(layar->pilihanPengguna().contains(PilihanPengguna{u"rina"_qs, u"Rina Kasir"_qs}));
        // Entries were loaded but none belongs to rina; this panel differs from "log.kosong",
        // which stands for a read that returned nothing.
        QVERIFY(bingkai->findChild<PesanLaporan *>(QStringLiteral("log.tidakCocok")));
        FilterAktif chip;
        // The chip is looked up by its label, so the test does not depend on its position next to
        // the range chip. The copy keeps the callback usable after the loop.
        for (const FilterAktif &f : layar->barFilter()->aktif())
            if (f.label.startsWith(u"Pengguna: "))
                chip = f;
        QCOMPARE(chip.label, QStringLiteral("Pengguna: Rina Kasir"));
        chip.onHapus();
        QVERIFY(layar->pengguna().isEmpty());
        QCOMPARE(layar->fieldPengguna()->nilai(), std::optional<QString>(QStringLiteral("Semua pengguna")));
    }

    // A read replaced by a newer one is ignored when it completes later: the newer one's entries
    // and update time stay.
    void bacaLama()
    {
        buka();
        // Set after buka, whose own read has already finished: 300 ms go to the seven-day read and
        // 10 ms to yesterday's.
        palsu->tunda = {300, 10};
        palsu->isi = [](QDate dari, QDate) { return dari == kHariIni ? logUji() : QList<EntriLog>{logUji().first()}; };
        layar->pilihRentang(RentangLog::tujuh);   // slow
        layar->pilihRentang(RentangLog::kemarin); // fast
        // The first read plus yesterday's. The seven-day read was started earlier but is still
        // waiting.
        QTRY_COMPARE(layar->jumlahBaca(), 2);
        const std::optional<QDateTime> dimuat = layar->dimuat();
        QVERIFY(dimuat);
        // Three finished on the server side means the slow read has returned too; only then do the
        // checks below show that its result was dropped.
        QTRY_COMPARE(palsu->selesai, 3);
        QCoreApplication::processEvents();
        QCOMPARE(layar->jumlahBaca(), 2);
        QCOMPARE(layar->dimuat(), dimuat);
        QCOMPARE(layar->log().entri().size(), 1);
    }

    // A failed read: the message with a retry; a retry that succeeds shows the grid.
    void gagal()
    {
        // Set before buka so that the very first read fails. A failed read still counts in
        // jumlahBaca, otherwise buka would wait in vain.
        palsu->gagal = QStringLiteral("Server <i>sibuk</i>");
        buka();
        auto *p = bingkai->findChild<PesanLaporan *>(QStringLiteral("log.gagal"));
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat log"));
        QCOMPARE(p->pesan(), QStringLiteral("Server <i>sibuk</i>"));
        // Without a successful read there is no update time, and the subtitle leaves that part
        // out.
        QVERIFY(!layar->dimuat());
        QVERIFY(!layar->teksSubjudul().contains(u"diperbarui"));
        // Must come before the click, because a read takes over the error setting when it starts.
        palsu->gagal.reset();
        p->tombolCoba()->klik();
        QTRY_COMPARE(layar->jumlahBaca(), 2);
        QTRY_VERIFY(!namaKartu().isEmpty());

        // An empty list is a successful read, so the page shows its own empty panel and not the
        // error.
        palsu->isi = [](QDate, QDate) { return QList<EntriLog>{}; };
        layar->segarkan();
        QTRY_COMPARE(layar->jumlahBaca(), 3);
        QVERIFY(bingkai->findChild<PesanLaporan *>(QStringLiteral("log.kosong")));
    }

    // A project of thousands of entries builds its rows as they scroll.
    void barisBertahap()
    {
        palsu->isi = [](QDate, QDate) {
            QList<EntriLog> l;
            for (int i = 0; i < 3000; ++i)
                l.append(entri(QStringLiteral("pembayaran"), QStringLiteral("u%1").arg(i % 40), QString(),
                               QStringLiteral("12"), pada(25 - i / 1000, 23 - (i % 20))));
            return l;
        };
        buka();
        layar->bukaProyek(QStringLiteral("12"));
        QTRY_VERIFY(layar->daftarHari());
        QCoreApplication::processEvents();
        const int awal = layar->daftarHari()->barisDibangun();
        QVERIFY(awal > 0);
        // A loose ceiling: enough to tell rows built for the view from a full build of 3000,
        // without fixing the exact number.
        QVERIFY(awal < 200);
        QCOMPARE(layar->daftarHari()->jumlahBaris(), 3000);
        QScrollBar *bar = layar->kerangka()->gulir()->verticalScrollBar();
        // Jumps straight to the end, past rows that were never in view.
        bar->setValue(bar->maximum());
        QTRY_VERIFY(layar->daftarHari()->barisDibangun() > awal);
        // Built as far as the view reaches, not the whole project.
        QCoreApplication::processEvents();
        QVERIFY(layar->daftarHari()->barisDibangun() < 200);
        // Rows built while scrolling take their full height, as the first ones did.
        const QList<QWidget *> baris = layar->daftarHari()->findChildren<QWidget *>(QStringLiteral("log.baris"));
        QVERIFY(baris.size() > awal);
        // A row is complete when it is no lower than its own minimum size and at most one pixel
        // lower than the first row, which leaves room for rounding.
        const auto utuh = [&baris] {
            for (QWidget *b : baris)
                if (b->height() < b->minimumSizeHint().height() || b->height() < baris.front()->height() - 1)
                    return false;
            return true;
        };
        // Polled because new rows may get their final height only in a later layout pass.
        QTRY_VERIFY(utuh());
    }

    // A keystroke that changes the shown entries of an open project takes over the rows already
    // built for entries still shown, and the list reads in the new order.
    void barisDipakaiLagi()
    {
        palsu->isi = [](QDate, QDate) {
            QList<EntriLog> l;
            for (int i = 0; i < 30; ++i)
                l.append(entri(QStringLiteral("pembayaran"), QStringLiteral("u1"), QString(), QStringLiteral("12"),
                               pada(25, 23 - i % 20), QString(), QStringLiteral("bayar x%1").arg(i)));
            return l;
        };
        buka();
        layar->bukaProyek(QStringLiteral("12"));
        QTRY_VERIFY(layar->daftarHari());
        QCoreApplication::processEvents();
        // QPointer turns null when the list is destroyed, which lets the test tell the old list
        // from the new one and see it go.
        QPointer<log_layar::DaftarHari> pertama = layar->daftarHari();
        // "x1" keeps entries 1 and 10 … 19, all built in the list before.
        layar->setCari(QStringLiteral("x1"));
        QTRY_VERIFY(layar->daftarHari() && layar->daftarHari() != pertama);
        log_layar::DaftarHari *d = layar->daftarHari();
        // At least one row was moved over from the old list instead of being built again.
        QVERIFY(d->barisDiambil() > 0);
        QTRY_VERIFY(pertama.isNull());
        // The details in the order the rows stand.
        QList<TeksTema *> detail = d->findChildren<TeksTema *>(QStringLiteral("log.detail"));
        // Rows taken over need not be children in the order they are displayed, so the labels are
        // sorted by their vertical position within the list.
        std::sort(detail.begin(), detail.end(),
                  [d](TeksTema *a, TeksTema *b) { return a->mapTo(d, QPoint()).y() < b->mapTo(d, QPoint()).y(); });
        QStringList urutan;
        for (TeksTema *t : std::as_const(detail))
            urutan.append(t->teks());
        QStringList harap;
        // The expected order comes from the filter result: its day sections in turn, with indexes
        // that point into the full loaded log.
        for (const BagianHari &b : layar->hasil().bagian)
            for (int i : b.indeks)
                harap.append(layar->log().entri().at(i).entri.detail);
        QCOMPARE(urutan, harap);
        // Entries 1 and 10 to 19 make eleven. Without this check two equally empty lists would
        // pass the comparison above.
        QCOMPARE(urutan.size(), qsizetype(11));
    }
};

// Creates the application object and runs the test slots. As the class with Q_OBJECT is declared
// in a source file, its generated moc code has to be included below.
QTEST_MAIN(LogAktivitasScreenTest)
#include "log_aktivitas_screen_test.moc"
