/*
 * Checks, without any server, how a log entry is turned into what the user sees: label, icon and
 * category for its action code, the project it belongs to, and the names of project and writer.
 * Most tests are tables, where a _data slot fills rows and the slot of the same name runs once for
 * each. The project tests share one small list whose codes and names overlap on purpose of the
 * rules, so changing a row there can change expected keys further down.
 */
#include <QObject>
#include <QSet>
#include <QTest>

#include "services/log_katalog.h"

using namespace lotwise;

// Lets the enum be a column type in the test tables. The macro has to stand outside any namespace,
// hence the full name.
Q_DECLARE_METATYPE(lotwise::KategoriLog)

namespace {

// Sets just the three fields the lookups here work with; the UTF-8 conversion lets rows be written
// as plain literals.
Proyek proyek(const char *id, const char *nama, const char *kode)
{
    Proyek p;
    p.id = QString::fromUtf8(id);
    p.nama = QString::fromUtf8(nama);
    p.kode = QString::fromUtf8(kode);
    return p;
}

// A company's projects as the user may open them.
QList<Proyek> daftarProyek()
{
    // TSN and TSN2 have the same leading letters, as have the names of 3 and 4. The code of 8 is
    // lower-case with digits after it, BPMX extends those letters by one, Dago is too short to be
    // found by name, and Nusa Indah has no code and can be found by name alone.
    return {
        proyek("3", "Taman Sentosa", "TSN"),
        proyek("4", "Taman Sentosa 2", "TSN2"),
        proyek("7", "Griya Asri Residence", "GAR"),
        proyek("8", "Bukit Permata Mas", "bpm-01"),
        proyek("9", "Bumi Permai", "BPMX"),
        proyek("11", "Dago", "DGO"),
        proyek("12", "Nusa Indah", ""),
        proyek("13", "Mawar", "MWR"),
    };
}

// The action is fixed, so in the project tests the key depends only on the tag, the detail and the
// project list.
EntriLog entri(const QString &proyekTag, const QString &detail)
{
    EntriLog e;
    e.aksi = QStringLiteral("pembayaran");
    e.proyek = proyekTag;
    e.detail = detail;
    return e;
}

} // namespace

class LogKatalogTest : public QObject {
    Q_OBJECT

private slots:
    void katalog_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("ikon");
        QTest::addColumn<KategoriLog>("kategori");
        const auto r = [](const char *kode, const char *label, const char *ikon, KategoriLog k) {
            // The empty code gets a readable row name, so a failure on it can be told apart in the
            // output.
            QTest::newRow(*kode ? kode : "(kosong)")
                << QString::fromUtf8(kode) << QString::fromUtf8(label) << QString::fromUtf8(ikon) << k;
        };
        using K = KategoriLog;
        r("tindak_lanjut", "Tindak lanjut", "checklist", K::tindakLanjut);
        r("tindak_lanjut_batal", "Batal tindak lanjut", "undo", K::tindakLanjut);
        r("penjualan", "Input penjualan", "point_of_sale", K::input);
        r("ubah_penjualan", "Ubah penjualan", "edit_note", K::input);
        r("pembayaran", "Catat pembayaran", "receipt_long", K::input);
        r("kontrak", "Buat kontrak", "description", K::input);
        r("update_kpr", "Update proses KPR", "account_balance", K::input);
        r("akad_cash", "Akad konsumen cash", "handshake", K::input);
        r("isi_bank_kpr", "Isi bank KPR", "account_balance", K::input);
        r("legalitas", "Update legalitas", "gavel", K::input);
        r("penerimaan_bf", "Terima booking fee", "payments", K::input);
        r("pembayaran_titipan", "Catat pembayaran titipan", "inventory_2", K::input);
        r("ubah_pembayaran", "Ubah pembayaran", "edit_note", K::input);
        r("hapus_pembayaran", "Hapus pembayaran", "delete", K::input);
        r("ubah_pembayaran_titipan", "Ubah pembayaran titipan", "edit_note", K::input);
        r("hapus_pembayaran_titipan", "Hapus pembayaran titipan", "delete", K::input);
        r("kwitansi_lain", "Buat kwitansi lain-lain", "receipt", K::input);
        r("ubah_kwitansi_lain", "Ubah kwitansi lain-lain", "edit", K::input);
        r("hapus_kwitansi_lain", "Hapus kwitansi lain-lain", "delete", K::input);
        r("tambah_unit", "Tambah unit", "add_home", K::input);
        r("ubah_unit", "Ubah data unit", "holiday_village", K::input);
        r("master", "Ubah data master", "dataset", K::input);
        r("berkas", "Berkas konsumen", "upload_file", K::input);
        r("onboarding_mulai", "Mulai onboarding", "play_circle", K::onboarding);
        r("onboarding_selesai", "Onboarding selesai", "task_alt", K::onboarding);
        r("login", "Masuk", "login", K::akun);
        r("logout", "Keluar", "logout", K::akun);
        r("alarm_shown", "Alarm muncul", "alarm", K::alarm);
        r("alarm_ack", "Tutup alarm", "alarm_on", K::alarm);
        r("alarm_oke", "Oke, saya kerjakan", "check", K::alarm);
        r("alarm_oke_gagal", "Oke tanpa progres", "running_with_errors", K::alarm);
        r("pengaturan_alarm", "Ubah pengaturan alarm", "alarm_on", K::alarm);
        r("uji_alarm", "Kirim uji alarm", "science", K::alarm);
        // Catalogued, with an icon of its own, though its category is lainnya: that category alone
        // does not mean an unknown code.
        r("pengaturan_peran", "Ubah pengaturan peran", "admin_panel_settings", K::lainnya);
        // Two codes each for one action.
        r("alarm_no_work", "Tidak ada pekerjaan", "event_busy", K::alarm);
        r("alarm_tidak_ada", "Tidak ada pekerjaan", "event_busy", K::alarm);
        r("alarm_snooze", "Tunda alarm", "snooze", K::alarm);
        r("alarm_tunda", "Tunda alarm", "snooze", K::alarm);
        // Not catalogued: the code itself, title-cased, with the bolt.
        r("pembatalan", "Pembatalan", "bolt", K::lainnya);
        r("ubah_pembatalan", "Ubah Pembatalan", "bolt", K::lainnya);
        // Lookup is exact. A capital letter or a trailing space is enough to miss the catalogue,
        // and the space stays in the label.
        r("Login", "Login", "bolt", K::lainnya);
        r("Tindak_lanjut", "Tindak Lanjut", "bolt", K::lainnya);
        r("PENJUALAN", "Penjualan", "bolt", K::lainnya);
        r("login ", "Login ", "bolt", K::lainnya);
        r("", "", "bolt", K::lainnya);
    }
    void katalog()
    {
        QFETCH(QString, kode);
        QFETCH(QString, label);
        QFETCH(QString, ikon);
        QFETCH(KategoriLog, kategori);
        // The whole record is compared at once; the next check holds kategoriAksi to the same
        // category, so filter and display can't drift apart.
        QCOMPARE(infoAksi(kode), (InfoAksi{label, ikon, kategori}));
        QCOMPARE(kategoriAksi(kode), kategori);
    }

    void kategori()
    {
        // The order is part of what is checked, not just the set of labels. semua stands first and
        // is a filter choice: no row of the table above expects it as the category of an action.
        const QList<KategoriLog> &k = daftarKategoriLog();
        QStringList label;
        for (KategoriLog x : k)
            label << labelKategori(x);
        QCOMPARE(label, (QStringList{"Semua", "Tindak lanjut", "Input data", "Onboarding", "Masuk/keluar", "Alarm",
                                     "Lainnya"}));
        QCOMPARE(k.first(), KategoriLog::semua);
    }

    void proyekEntri_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("kunci");
        const auto r = [](const char *nama, const char *tag, const char *detail, const char *kunci) {
            QTest::newRow(nama) << QString::fromUtf8(tag) << QString::fromUtf8(detail) << QString::fromUtf8(kunci);
        };
        // 1. the entry's own tag, whatever the detail says
        r("tag", "42", "penjualan-7 SPR-GAR/1", "42");
        // A tag is believed even when no project in the list has that id.
        r("tag tak terdaftar", "99", "", "99");
        // "0" and an empty tag both mean no tag, so the search moves on to the detail and ends
        // with an empty key if that gives nothing.
        r("tag 0 tanpa petunjuk", "0", "Masuk ke aplikasi", "");
        r("tag kosong tanpa petunjuk", "", "", "");
        // 2. a sale's reference comes before a document number
        r("penjualan", "0", "Booking B-1 · penjualan-17", "17");
        r("penjualan sebelum dokumen", "", "SPR-GAR/12 penjualan-5", "5");
        // Without digits the reference doesn't count, and the search goes on to the project name.
        // The match is also case-sensitive, as the next row shows.
        r("penjualan tanpa angka", "", "penjualan-x Griya Asri Residence", "7");
        r("Penjualan kapital", "", "Penjualan-17", "");
        // 3. a document number's project code, by the code's leading letters
        r("SPR tiga huruf", "0", "SPR-GAR/0012", "7");
        r("SPK", "", "SPK-GAR-9", "7");
        r("PPJB", "", "PPJB-DGO/3", "11");
        // The code bpm-01 is cut to its leading letters and compared without regard to case, so
        // BPM finds 8. The next row needs all four letters to match, so BPMX finds 9 and not 8.
        r("kode proyek huruf kecil", "", "SPR-BPM/2026/4", "8");
        r("empat huruf tidak cocok tiga", "", "SPR-BPMX/1", "9");
        // Projects 3 and 4 both come down to TSN; the answer is 3, whose code is exactly that.
        r("huruf awal, angka sesudahnya", "", "SPR-TSN/1", "3");
        // In a receipt number the project code stands before -KWT, not after a prefix.
        r("kwitansi", "", "Kwitansi 0012/TSN-KWT/XII/2026", "3");
        // The receipt's GAR comes first in the text and would give 7, but the SPR number is
        // preferred wherever it stands, so DGO gives 11.
        r("dokumen sebelum kwitansi", "", "0001/GAR-KWT/I SPR-DGO/1", "11");
        // An unknown code does not end the search; the name after it still places the entry.
        r("kode tak dikenal lalu nama", "", "SPR-XYZ/1 Nusa Indah B-2", "12");
        r("kode tak dikenal", "", "SPR-XYZ/1", "");
        // The letters run on past GAR, so a known code inside a longer run is not picked out.
        r("tanpa batas kata", "", "SPR-GARX9", "");
        r("huruf kecil bukan kode", "", "spr-gar/1", "");
        r("satu huruf", "", "SPR-G/1", "");
        // 4. the longest project name found, in any case; names under 5 characters never
        r("nama", "", "Unit A-1 griya asri residence", "7");
        // "Taman Sentosa" is found in this text as well; taking the longest match is what keeps
        // the second project's entries from landing under the first.
        r("nama terpanjang", "", "Taman Sentosa 2 blok C", "4");
        r("nama terpendek bila itu saja", "", "Taman Sentosa blok C", "3");
        r("nama empat huruf", "", "Dago blok A", "");
        r("nama lima huruf", "", "blok MaWaR 3", "13");
    }
    void proyekEntri()
    {
        QFETCH(QString, tag);
        QFETCH(QString, detail);
        QFETCH(QString, kunci);
        QCOMPARE(proyekLog(entri(tag, detail), daftarProyek()), kunci);
    }

    // Before the project list has loaded only the tag and a sale's reference place an entry.
    void proyekTanpaDaftar()
    {
        QCOMPARE(proyekLog(entri("5", {}), {}), QStringLiteral("5"));
        QCOMPARE(proyekLog(entri({}, "penjualan-8"), {}), QStringLiteral("8"));
        // With the list loaded, both the code and the name here would point to 7. Each needs the
        // list, so without it the key is empty.
        QCOMPARE(proyekLog(entri({}, "SPR-GAR/1 Griya Asri Residence"), {}), QString());
    }

    // A long detail with a name at its end is still read whole.
    void proyekDetailPanjang()
    {
        // The name starts after 20,000 other characters, so a search that stopped early would
        // return an empty key.
        const QString detail = QString(20'000, u'x') + QStringLiteral(" Bumi Permai");
        QCOMPARE(proyekLog(entri({}, detail), daftarProyek()), QStringLiteral("9"));
    }

    void namaProyek_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("nama");
        // An empty key is what proyekLog returns for an entry it can't place; such entries are
        // shown under "Umum".
        QTest::newRow("kosong") << QString() << "Umum";
        QTest::newRow("terdaftar") << "7"
                                   << "Griya Asri Residence";
        QTest::newRow("huruf besar") << "11"
                                     << "Dago";
        // A key with no project in the list still gets a heading, made of "Proyek" and the
        // title-cased key.
        QTest::newRow("tak terdaftar") << "99"
                                       << "Proyek 99";
        QTest::newRow("kunci teks") << "abc def"
                                    << "Proyek Abc Def";
    }
    void namaProyek()
    {
        QFETCH(QString, kunci);
        QFETCH(QString, nama);
        QList<Proyek> daftar = daftarProyek();
        // Index 5 is Dago in daftarProyek, so that list's order matters here. With the name in
        // capitals, the expected "Dago" shows that listed names are title-cased too.
        daftar[5].nama = QStringLiteral("DAGO");
        QCOMPARE(namaProyekLog(kunci, daftar), nama);
    }

    void namaPengguna_data()
    {
        QTest::addColumn<QString>("oleh");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kunci");
        // The shown name is oleh in title case, or else user unchanged. The key works the other
        // way round: user first, and the shown name only when there is no user.
        QTest::newRow("keduanya") << "SARI dewi"
                                  << "sari"
                                  << "Sari Dewi"
                                  << "sari";
        QTest::newRow("tanpa oleh") << ""
                                    << "budi"
                                    << "budi"
                                    << "budi";
        QTest::newRow("tanpa user") << "ani rahma"
                                    << ""
                                    << "Ani Rahma"
                                    << "Ani Rahma";
        QTest::newRow("tanpa keduanya") << ""
                                        << ""
                                        << ""
                                        << "";
        // Markup is treated as ordinary text and nothing is stripped. Title-casing sees "<" as the
        // first character of the word, so the E after the tag turns lower-case.
        QTest::newRow("markup") << "<b>Eko</b> &amp;"
                                << "eko"
                                << "<b>eko</b> &amp;"
                                << "eko";
    }
    void namaPengguna()
    {
        QFETCH(QString, oleh);
        QFETCH(QString, user);
        QFETCH(QString, nama);
        QFETCH(QString, kunci);
        EntriLog e;
        e.oleh = oleh;
        e.user = user;
        QCOMPARE(namaEntri(e), nama);
        QCOMPARE(kunciPengguna(e), kunci);
    }

    // Writers who sign in without a user name but with one name in two cases count as one.
    void kunciTanpaUserSatuOrang()
    {
        EntriLog a, b;
        a.oleh = QStringLiteral("ANI");
        b.oleh = QStringLiteral("ani");
        // Both keys are the title-cased name, "Ani". Using oleh as it was written would list one
        // person twice.
        QCOMPARE(kunciPengguna(a), kunciPengguna(b));
    }
};

// The tests need no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(LogKatalogTest)
#include "log_katalog_test.moc"
