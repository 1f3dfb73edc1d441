/*
 * Checks the receipt printing rules with Qt Test: which date, account, number, paper layout and
 * sheets a receipt gets, and how loaded data is shared. The first part feeds tables of inputs to
 * plain functions and compares exact results, including the Indonesian texts a user reads. The
 * second part runs coroutines through tunggu, against loaders that count their calls, a clock the
 * test moves by hand and a local HTTP server. Most expected texts depend on the fixtures in the
 * anonymous namespace, so a change to kTanggal, the number template or BM-0007 has to be carried
 * into the tables. Layout tests write to the preference store, which initTestCase must first point
 * at a temporary file.
 */
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "services/cetak_kuitansi.h"
#include "services/preferensi.h"
#include "test_server.h"
#include "uji.h"

using namespace lotwise;
using uji::tunggu;

namespace {

// With the defaults this is a bank account. Rows that need a cash box override the name or the
// kind, because the tests treat both as marks of one.
Rekening rek(const QString &id, const QString &nomor, const QString &nama = QStringLiteral("BTN"),
             const QString &jenis = QStringLiteral("B"))
{
    Rekening r;
    r.id = id;
    r.nomor = nomor;
    r.nama = nama;
    r.jenis = jenis;
    return r;
}

NomorDipakai pakai(const QString &kuitansi, const QString &transaksi)
{
    return {kuitansi, transaksi};
}

// Appears as III/25 inside receipt numbers and as 05/03/2025 in notes, so the expected strings
// below change with it.
const QDate kTanggal(2025, 3, 5);

// The first value is the number stored on the transaction, the second the transaction's own
// number. An entry in the list of used numbers that carries this same transaction number must not
// count as use by someone else.
SumberCekKwt sumber(const QString &kuitansi, const QString &nomorTransaksi = QStringLiteral("BM-0007"))
{
    return {kuitansi, nomorTransaksi, kTanggal, {}};
}

// The template gives a counter five digits wide: 12 on a transaction dated 5 March 2025 becomes
// 00012/KWT-ABC/III/25.
DataCekKwt data(QList<NomorDipakai> dipakai = {})
{
    return {FormatKwt(QStringLiteral("ABC"), QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}"), 5), std::move(dipakai)};
}

// Findings as "<level>:<text>" lines, for exact comparison.
QStringList baris(const QList<CekKwt> &temuan)
{
    // Indexed by the numeric value of the level, so the names must stay in the order of the enum.
    // A level added to the enum without a name here would read past the end of the array.
    static const char *const nama[] = {"ok", "info", "peringatan", "bahaya"};
    QStringList l;
    for (const CekKwt &c : temuan)
        l.append(QString::fromLatin1(nama[int(c.tingkat)]) + u':' + c.teks);
    return l;
}

// Counts the call before the first suspension, so the counter shows loads started, including those
// that fail. The flag is taken by value: a load already running keeps the outcome it was started
// with, even if the test flips its own flag afterwards. The counter is only pointed to and must
// outlive the task.
QCoro::Task<QList<Rekening>> daftarRekening(int *jumlah, bool gagal)
{
    ++*jumlah;
    // A real suspension keeps the load pending for a moment, so a second request can arrive while
    // the first is still running.
    co_await uji::tidur(5);
    if (gagal)
        throw std::runtime_error("jaringan putus");
    co_return QList<Rekening>{rek("1", "0011 2233"), rek("2", "44-55-66")};
}

DataKwitansi kwitansi(GayaKwitansi gaya, const QString &metode, std::optional<QDate> transfer = std::nullopt)
{
    DataKwitansi::Isian i;
    i.nomor = QStringLiteral("BM-0007");
    // The time of day matters: nomorDanSalinan checks that 14:30 survives when only the date is
    // replaced.
    i.tanggal = QDateTime(kTanggal, QTime(14, 30));
    i.metode = metode;
    i.gaya = gaya;
    i.bankPengirim = QStringLiteral("BRI");
    i.tanggalTransfer = transfer;
    return DataKwitansi(i);
}

using Lembar = QList<LembarKwitansi>;

} // namespace

// Qt Test calls the private slots in the order they are declared and runs a test once for each row
// of the slot with the same name plus _data. The temporary directory is a member so that it
// outlives all of them.
class CetakKuitansiTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private Q_SLOTS:
    // Runs before the other slots, so no test reads or writes the preferences of the user running
    // it.
    void initTestCase() { aturPreferensiUji(_dir.filePath(QStringLiteral("pref.ini"))); }
    void cleanupTestCase() { aturPreferensiUji(QString()); }

    // The rule is the later of the transaction date and today: 5 March gives 10 June, while 11
    // June stays 11 June. An invalid date counts as missing and gives today.
    void tanggalAwal_data()
    {
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<QDate>("harapan");
        const QDate hariIni(2025, 6, 10);
        QTest::newRow("transaksi lampau") << QDate(2025, 3, 5) << hariIni;
        QTest::newRow("transaksi hari ini") << hariIni << hariIni;
        QTest::newRow("transaksi esok") << QDate(2025, 6, 11) << QDate(2025, 6, 11);
        QTest::newRow("tanpa tanggal") << QDate() << hariIni;
    }
    void tanggalAwal()
    {
        QFETCH(QDate, tanggal);
        QFETCH(QDate, harapan);
        // Today is passed in, so the result doesn't depend on the system clock. It has to be the
        // same day as hariIni in the table.
        QCOMPARE(tanggalKwitansiAwal(tanggal, QDate(2025, 6, 10)), harapan);
    }

    // The number recorded on the transaction, in any format, finds the project account with the
    // same digits; otherwise the first bank account; the cash box never.
    void rekening_data()
    {
        QTest::addColumn<QList<Rekening>>("daftar");
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QString>("harapan"); // the id, "" for none
        // The cash box comes first on purpose: code that fell back to simply the first account
        // would return 9 and fail. The punctuation in account 5 is uneven for the same sort of
        // reason, as only its digits 9876543210 may count.
        const QList<Rekening> tiga{rek("9", "000111", QStringLiteral("KAS"), QString()), rek("4", "0012345678"),
                                   rek("5", "98-7654.321 0")};
        QTest::newRow("titik, spasi, strip") << tiga << "9876 5432-10"
                                             << "5";
        QTest::newRow("persis") << tiga << "0012345678"
                                << "4";
        QTest::newRow("tanpa cocok: bank pertama") << tiga << "5555"
                                                   << "4";
        QTest::newRow("nomor kosong: bank pertama") << tiga << ""
                                                    << "4";
        // Text without digits reduces to nothing and must behave like a blank number, not match
        // some account by its name.
        QTest::newRow("hanya huruf: bank pertama") << tiga << "BTN"
                                                   << "4";
        // The digits 000111 equal those of account 9, yet the answer is the first bank account:
        // being a cash box outweighs a match.
        QTest::newRow("kas tidak pernah, walau cocok") << tiga << "000-111"
                                                       << "4";
        // Here the kind alone marks the cash box, since the name is that of a bank. With no other
        // account left, even equal digits give no result.
        QTest::newRow("kas jenis K") << QList<Rekening>{rek("7", "1", QStringLiteral("BRI"), QStringLiteral("K"))}
                                     << "1"
                                     << "";
        QTest::newRow("tanpa rekening") << QList<Rekening>() << "1"
                                        << "";
    }
    void rekening()
    {
        QFETCH(QList<Rekening>, daftar);
        QFETCH(QString, nomor);
        QFETCH(QString, harapan);
        const std::optional<Rekening> r = rekeningPenerima(daftar, nomor);
        // No account becomes a null QString, which compares equal to the empty text in the table.
        QCOMPARE(r ? r->id : QString(), harapan);
    }

    // The findings of the number section, their exact texts and order, with what the field shows.
    void nomor_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QList<NomorDipakai>>("dipakai");
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QStringList>("temuan");
        QTest::addColumn<QString>("catatan");
        QTest::addColumn<int>("aksi");

        const int tidakAda = int(AksiNomorKwt::tidakAda);
        const int kembalikan = int(AksiNomorKwt::kembalikan);
        const int berikutnya = int(AksiNomorKwt::pakaiBerikutnya);
        const QString ok = QStringLiteral("ok:Nomor sesuai format & tidak dipakai transaksi lain (6 bulan terakhir).");

        // The two typed blanks are trimmed away, so the field counts as empty. Nothing can be
        // restored and no used number exists to count on from, hence no action.
        QTest::newRow("kosong: nomor bukti") << ""
                                             << "  " << QList<NomorDipakai>() << ""
                                             << QStringList{"peringatan:Transaksi ini belum punya nomor kwitansi — "
                                                            "cetakan memakai nomor bukti BM-0007."}
                                             << "" << tidakAda;
        // The number is in the used list, but under BM-0007, the transaction being printed, so it
        // still passes as unused by others.
        QTest::newRow("sesuai, sama dengan Kavera")
            << "00012/KWT-ABC/III/25"
            << "00012/KWT-ABC/III/25" << QList<NomorDipakai>{pakai("00012/KWT-ABC/III/25", "BM-0007")}
            << "00012/KWT-ABC/III/25" << QStringList{ok} << "" << tidakAda;
        // Digits alone are taken as the counter and completed from the template and the
        // transaction date. The note shows the completed number because it differs from what was
        // typed, and the action offers the way back to the stored value.
        QTest::newRow("angka saja: disusun, beda dari Kavera")
            << ""
            << "12" << QList<NomorDipakai>() << "00012/KWT-ABC/III/25"
            << QStringList{ok, "info:Hanya untuk cetakan ini — di Kavera nomor kwitansinya masih kosong."}
            << "Tercetak: 00012/KWT-ABC/III/25" << kembalikan;
        // Anything but bare digits is printed as typed, even when it doesn't fit the template. The
        // warning takes the place of the ok line, and the example in it always uses 00123 with the
        // transaction's own month and year.
        QTest::newRow("format salah") << "00012/KWT-ABC/III/25"
                                      << "KW-12" << QList<NomorDipakai>() << "KW-12"
                                      << QStringList{"peringatan:Format tidak sesuai proyek ini (seharusnya "
                                                     "00123/KWT-ABC/III/25).",
                                                     "info:Hanya untuk cetakan ini — di Kavera tetap "
                                                     "00012/KWT-ABC/III/25."}
                                      << "" << kembalikan;
        // Lower case still fits the template and is kept as typed, also where the finding quotes
        // ii/24. A different month or year is only information beside the ok. The stored number
        // differs from the typed one in case alone, and that is enough for the last finding and
        // for the restore action.
        QTest::newRow("bulan dan tahun lain") << "00012/KWT-ABC/II/24"
                                              << "00012/kwt-abc/ii/24" << QList<NomorDipakai>() << "00012/kwt-abc/ii/24"
                                              << QStringList{ok,
                                                             "info:Bulan/tahun di nomor (ii/24) beda dengan "
                                                             "tanggal transaksi (III/25).",
                                                             "info:Hanya untuk cetakan ini — di Kavera tetap "
                                                             "00012/KWT-ABC/II/24."}
                                              << "" << kembalikan;
        // Of the six entries, BM-0007 is the transaction itself and BM-1 occurs twice, which
        // leaves four others. Three are named and the fourth becomes (+1). BM-1 leads the list, as
        // does its first entry, which is written in lower case with a trailing blank.
        QList<NomorDipakai> banyak{pakai("00012/KWT-ABC/III/25", "BM-0007"), pakai("00012/kwt-abc/iii/25 ", "BM-1"),
                                   pakai("00012/KWT-ABC/III/25", "BM-2"),    pakai("00012/KWT-ABC/III/25", "BM-1"),
                                   pakai("00012/KWT-ABC/III/25", "BM-3"),    pakai("00012/KWT-ABC/III/25", "BM-4")};
        QTest::newRow("dipakai lima transaksi lain")
            << "00012/KWT-ABC/III/25"
            << "00012/KWT-ABC/III/25" << banyak << "00012/KWT-ABC/III/25"
            << QStringList{"bahaya:Nomor ini sudah dipakai transaksi lain: BM-1, BM-2, BM-3 (+1)."} << "" << tidakAda;
        // Unlike the first row there is a number to count on from, so the action offers the next
        // one. The entry that doesn't fit the template is passed over.
        QTest::newRow("kosong di Kavera, ada berikutnya")
            << ""
            << "" << QList<NomorDipakai>{pakai("00041/KWT-ABC/II/25", "BM-9"), pakai("lain", "BM-8")} << ""
            << QStringList{"peringatan:Transaksi ini belum punya nomor kwitansi — cetakan memakai nomor bukti "
                           "BM-0007."}
            << "" << berikutnya;
        // The stored number has blanks around it and is trimmed before the comparison. Without
        // that, the same number would look changed, and the restore button and its finding would
        // appear.
        QTest::newRow("diketik kembali ke nomor Kavera: tanpa tombol")
            << " 00041/KWT-ABC/III/25 "
            << "00041/KWT-ABC/III/25" << QList<NomorDipakai>{pakai("00041/KWT-ABC/II/25", "BM-9")}
            << "00041/KWT-ABC/III/25" << QStringList{ok} << "" << tidakAda;
    }
    void nomor()
    {
        QFETCH(QString, tersimpan);
        QFETCH(QString, ketik);
        QFETCH(QList<NomorDipakai>, dipakai);
        QFETCH(QString, nomor);
        QFETCH(QStringList, temuan);
        QFETCH(QString, catatan);
        QFETCH(int, aksi);
        const BagianNomorKwt b = bagianNomorKwt(ketik, sumber(tersimpan), data(dipakai));
        QCOMPARE(b.nomor, nomor);
        // Must come before the next line, which dereferences the optional; QVERIFY leaves the test
        // when it fails.
        QVERIFY(b.temuan);
        QCOMPARE(baris(*b.temuan), temuan);
        QCOMPARE(b.catatan, catatan);
        QCOMPARE(int(b.aksi), aksi);
    }

    // The next counter is the hint and the last used number is named; without one, the example.
    void nomorBerikut()
    {
        // The February number 00041 wins over the March number 00007, so the count runs on across
        // months: 41 + 1, padded to five digits, gives 00042. The entry X has no counter and is
        // ignored.
        const BagianNomorKwt b = bagianNomorKwt(
            QString(), sumber(QString()),
            data({pakai("00041/KWT-ABC/II/25", "BM-9"), pakai("00007/KWT-ABC/III/25", "BM-8"), pakai("X", "BM-7")}));
        QCOMPARE(b.hint, QStringLiteral("00042"));
        QCOMPARE(b.terakhir, QStringLiteral("Terakhir dipakai: 00041/KWT-ABC/II/25"));
        // A list without a single fitting number leaves nothing to count on from, so the hint
        // falls back to the fixed example and no last number is named.
        const BagianNomorKwt tanpa = bagianNomorKwt(QString(), sumber(QString()), data({pakai("X", "BM-7")}));
        QCOMPARE(tanpa.hint, QStringLiteral("ketik angkanya, mis. 3849"));
        QCOMPARE(tanpa.terakhir, QString());
    }

    // While the check data loads: the typed text trimmed, no findings, no next number.
    void nomorMemuat()
    {
        // A missing value means the data is still loading, which is not the same as a loaded but
        // empty list. The format isn't known yet either, so 12 stays 12 instead of becoming a full
        // number. The restore action is available all the same, since it needs only the typed and
        // the stored text.
        const BagianNomorKwt b = bagianNomorKwt(QStringLiteral(" 12 "), sumber(QString()), std::nullopt);
        QCOMPARE(b.nomor, QStringLiteral("12"));
        QVERIFY(!b.temuan);
        QVERIFY(!b.berikut);
        QCOMPARE(b.catatan, QString());
        QCOMPARE(b.hint, QStringLiteral("ketik angkanya, mis. 3849"));
        QCOMPARE(int(b.aksi), int(AksiNomorKwt::kembalikan));
    }

    // The flag adds the part about the transfer date and leaves the rest of the sentence as it is.
    void catatanTanggal()
    {
        QCOMPARE(catatanTanggalKwitansi(kTanggal, false),
                 QStringLiteral("Tgl transaksi 05/03/2025 · kwitansi = hari dibuat"));
        QCOMPARE(catatanTanggalKwitansi(kTanggal, true),
                 QStringLiteral("Tgl transaksi 05/03/2025 · kwitansi = hari dibuat · transfer = sesuai bukti "
                                "transfer konsumen"));
    }

    // Either a comma or a dot may separate the decimals, and blanks around the number are ignored.
    // Both limits, 50 and 1000, belong to the accepted range.
    void ukuranMm_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<double>("mm"); // 0: not taken
        QTest::newRow("koma") << "215,9" << 215.9;
        QTest::newRow("titik") << "215.9" << 215.9;
        QTest::newRow("bulat") << " 100 " << 100.0;
        QTest::newRow("batas bawah") << "50" << 50.0;
        QTest::newRow("batas atas") << "1000" << 1000.0;
        QTest::newRow("terlalu kecil") << "40" << 0.0;
        QTest::newRow("terlalu besar") << "1200" << 0.0;
        QTest::newRow("bukan angka") << "dua" << 0.0;
        QTest::newRow("kosong") << "" << 0.0;
        QTest::newRow("dua koma") << "2,1,0" << 0.0;
        QTest::newRow("tak hingga") << "inf" << 0.0;
    }
    void ukuranMm()
    {
        QFETCH(QString, teks);
        QFETCH(double, mm);
        const std::optional<double> hasil = bacaMm(teks);
        // Zero can stand for no result because it lies outside the accepted range and can't be a
        // real size.
        QCOMPARE(hasil.value_or(0), mm);
    }

    // Whole sizes lose their decimals and others use a dot, a form that bacaMm reads back.
    void teksUkuran()
    {
        QCOMPARE(teksMm(210), QStringLiteral("210"));
        QCOMPARE(teksMm(215.9), QStringLiteral("215.9"));
        QCOMPARE(teksMm(297.0), QStringLiteral("297"));
    }

    // Each style keeps its own layout; what is stored reads back as it was.
    void tataPerGaya()
    {
        // The first comparison expects defaults, so anything an earlier test stored has to go
        // first.
        preferensi().clear();
        QCOMPARE(tataCetakTersimpan(GayaKwitansi::kavera), TataCetak());
        const TataCetak sendiri(KertasKwitansi::custom, 2, 215.9, 100);
        simpanTataCetak(GayaKwitansi::kavera, sendiri);
        simpanTataCetak(GayaKwitansi::bca, TataCetak(KertasKwitansi::continuousSetengah, 1));
        QCOMPARE(tataCetakTersimpan(GayaKwitansi::kavera), sendiri);
        QCOMPARE(tataCetakTersimpan(GayaKwitansi::bca), TataCetak(KertasKwitansi::continuousSetengah, 1));
        // Saving two styles must leave the third at its default, which a single shared key would
        // break.
        QCOMPARE(tataCetakTersimpan(GayaKwitansi::tarvel), TataCetak());
        // The key names are checked literally because layouts already stored under them could no
        // longer be found after a rename. tataRusak also writes to such a key directly.
        QVERIFY(preferensi().contains(QStringLiteral("kwitansi.tata.kavera")));
        QVERIFY(preferensi().contains(QStringLiteral("kwitansi.tata.bca")));
    }

    // Whatever the store holds, a layout comes back: the default one for anything but an object.
    void tataRusak_data()
    {
        QTest::addColumn<QVariant>("tersimpan");
        QTest::addColumn<TataCetak>("harapan");
        const TataCetak bawaan;
        QTest::newRow("bukan JSON") << QVariant(QStringLiteral("{kertas: a4")) << bawaan;
        QTest::newRow("daftar") << QVariant(QStringLiteral("[1,2,3]")) << bawaan;
        QTest::newRow("teks JSON") << QVariant(QStringLiteral("\"a4\"")) << bawaan;
        QTest::newRow("angka") << QVariant(7) << bawaan;
        QTest::newRow("kosong") << QVariant(QString()) << bawaan;
        // The text starts with a valid object, but what follows makes the whole of it invalid, so
        // not even the paper is taken over.
        QTest::newRow("sisa setelah objek") << QVariant(QStringLiteral("{\"kertas\":\"a4\"} x")) << bawaan;
        // A parser that recursed without a limit could exhaust the stack here, so this guards
        // against a crash as well as a wrong result.
        QTest::newRow("bersarang dalam") << QVariant(QString(100000, u'[') + QString(100000, u']')) << bawaan;
        // A valid object is judged field by field instead of being dropped: an unknown paper
        // becomes bawaan, the per value ends up as 3 and the width as 210.
        QTest::newRow("nilai asing") << QVariant(QStringLiteral("{\"kertas\":\"x\",\"per\":\"7\",\"lebar\":\"20\"}"))
                                     << TataCetak(KertasKwitansi::bawaan, 3, 210, 297);
        // Only the height is out of range and is replaced with 297, while a5 and 2 per sheet are
        // kept.
        QTest::newRow("tinggi 20") << QVariant(QStringLiteral("{\"kertas\":\"a5\",\"per\":2,\"tinggi\":20}"))
                                   << TataCetak(KertasKwitansi::a5, 2, 210, 297);
    }
    void tataRusak()
    {
        QFETCH(QVariant, tersimpan);
        QFETCH(TataCetak, harapan);
        // Writes the raw value past simpanTataCetak, which would only store well-formed layouts.
        // The key must be the one read for the tarvel style.
        preferensi().setValue(QStringLiteral("kwitansi.tata.tarvel"), tersimpan);
        QCOMPARE(tataCetakTersimpan(GayaKwitansi::tarvel), harapan);
    }

    // The sheets ticked first: the last confirmed choice across styles, else the style's own.
    void lembarAwal_data()
    {
        QTest::addColumn<int>("gaya");
        QTest::addColumn<std::optional<Lembar>>("terakhir");
        QTest::addColumn<Lembar>("harapan");
        using L = LembarKwitansi;
        const Lembar empat{L::konsumen, L::admin, L::sales, L::arsip};
        QTest::newRow("bca pertama kali") << int(GayaKwitansi::bca) << std::optional<Lembar>() << Lembar{L::konsumen};
        QTest::newRow("kavera pertama kali")
            << int(GayaKwitansi::kavera) << std::optional<Lembar>() << Lembar{L::konsumen, L::admin, L::sales};
        QTest::newRow("tarvel pertama kali") << int(GayaKwitansi::tarvel) << std::optional<Lembar>() << empat;
        // The remembered sheets come in reverse, and the result follows the order of the style,
        // not the order of ticking.
        QTest::newRow("konsumen dan admin, gaya lain")
            << int(GayaKwitansi::kavera) << std::optional<Lembar>(Lembar{L::admin, L::konsumen})
            << Lembar{L::konsumen, L::admin};
        // The archive sheet isn't part of the kavera style, so it drops out and the other three
        // remain.
        QTest::newRow("empat tarvel ke kavera")
            << int(GayaKwitansi::kavera) << std::optional<Lembar>(empat) << Lembar{L::konsumen, L::admin, L::sales};
        // Filtering leaves nothing here. The dialog must not start with no sheet ticked, so the
        // style's own set is used.
        QTest::newRow("hanya arsip ke kavera: semua")
            << int(GayaKwitansi::kavera) << std::optional<Lembar>(Lembar{L::arsip})
            << Lembar{L::konsumen, L::admin, L::sales};
    }
    void lembarAwal()
    {
        QFETCH(int, gaya);
        QFETCH(std::optional<Lembar>, terakhir);
        QFETCH(Lembar, harapan);
        // The qualification is needed: inside the class, the slot of the same name hides the
        // function. The same goes for teksLembar.
        QCOMPARE(lotwise::lembarAwal(GayaKwitansi(gaya), terakhir), harapan);
    }

    void teksLembar()
    {
        QCOMPARE(lotwise::teksLembar(LembarKwitansi::konsumen), QStringLiteral("Konsumen (Putih)"));
        QCOMPARE(lotwise::teksLembar(LembarKwitansi::arsip), QStringLiteral("Arsip (Kuning)"));
    }

    // What the dialog asks of a receipt, by style, method and whether dates are asked.
    void masukan_data()
    {
        QTest::addColumn<int>("gaya");
        QTest::addColumn<QString>("metode");
        QTest::addColumn<bool>("tanya");
        QTest::addColumn<std::optional<QDate>>("transferData");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<std::optional<QDate>>("transfer");
        const std::optional<QDate> tanpa;
        const QDate tgl(2025, 3, 1);
        // Only this style asks for the sender's bank, and only for a transfer. The method is
        // recognised inside longer text and in any case, as the spellings in these rows show.
        QTest::newRow("tarvel transfer") << int(GayaKwitansi::tarvel) << "Transfer Bank" << true
                                         << std::optional<QDate>(tgl) << true << std::optional<QDate>(tgl);
        // Without a recorded transfer date the field starts at the transaction date, so the user
        // still has a date to confirm.
        QTest::newRow("tarvel transfer tanpa tanggal: tanggal transaksi")
            << int(GayaKwitansi::tarvel) << "TRANSFER" << true << tanpa << true << std::optional<QDate>(kTanggal);
        QTest::newRow("bca tunai") << int(GayaKwitansi::bca) << "Tunai" << true << tanpa << false << tanpa;
        QTest::newRow("bca transfer") << int(GayaKwitansi::bca) << "transfer" << true << tanpa << false
                                      << std::optional<QDate>(kTanggal);
        // The receipt does carry a transfer date, but this style doesn't ask for one, so it must
        // not be offered.
        QTest::newRow("kavera transfer: tanpa tanggal transfer")
            << int(GayaKwitansi::kavera) << "TRANSFER" << true << std::optional<QDate>(tgl) << false << tanpa;
        // With asking turned off, neither bank nor dates are requested, whatever the style and the
        // data would allow.
        QTest::newRow("tanpa tanya") << int(GayaKwitansi::tarvel) << "TRANSFER" << false << std::optional<QDate>(tgl)
                                     << false << tanpa;
    }
    void masukan()
    {
        QFETCH(int, gaya);
        QFETCH(QString, metode);
        QFETCH(bool, tanya);
        QFETCH(std::optional<QDate>, transferData);
        QFETCH(bool, bank);
        QFETCH(std::optional<QDate>, transfer);
        const MasukanCetak m = masukanCetak(kwitansi(GayaKwitansi(gaya), metode, transferData), tanya);
        QCOMPARE(m.bank.has_value(), bank);
        if (bank)
            QCOMPARE(*m.bank, QStringLiteral("BRI"));
        QCOMPARE(m.tanggal, tanya ? std::optional<QDate>(kTanggal) : std::nullopt);
        QCOMPARE(m.tanggalTransfer, transfer);
    }

    // The number printed and the copy made of the choice.
    void nomorDanSalinan()
    {
        const DataKwitansi d = kwitansi(GayaKwitansi::tarvel, QStringLiteral("TRANSFER"), QDate(2025, 3, 1));
        // No typed value at all keeps the receipt's own number and ignores the last two arguments.
        // A typed value that is empty starts a fallback instead: first the last argument, then the
        // one before it, and finally the receipt's own number, as the next three checks show.
        QCOMPARE(nomorCetak(d, std::nullopt, QStringLiteral("BM-1"), QStringLiteral("X")), QStringLiteral("BM-0007"));
        QCOMPARE(nomorCetak(d, QString(), QStringLiteral("BM-1"), QStringLiteral("00012/KWT")),
                 QStringLiteral("00012/KWT"));
        QCOMPARE(nomorCetak(d, QString(), QStringLiteral("BM-1"), QString()), QStringLiteral("BM-1"));
        QCOMPARE(nomorCetak(d, QString(), QString(), QString()), QStringLiteral("BM-0007"));

        PilihanCetak p;
        p.bank = QStringLiteral("BCA");
        p.tanggal = QDate(2025, 6, 10);
        // Only the date part is replaced, so the time stays 14:30. The choice has no transfer
        // date, and this must not erase the one already on the receipt.
        const DataKwitansi s = salinanCetak(d, p, QStringLiteral("00012"), true);
        QCOMPARE(s.nomor(), QStringLiteral("00012"));
        QCOMPARE(s.bankPengirim(), QStringLiteral("BCA"));
        QCOMPARE(s.tanggal(), QDateTime(QDate(2025, 6, 10), QTime(14, 30)));
        QCOMPARE(s.tanggalTransfer(), std::optional<QDate>(QDate(2025, 3, 1))); // not asked: kept
        // With the last argument false only the number is taken over; the bank and date in the
        // choice are ignored.
        const DataKwitansi tanpaTanya = salinanCetak(d, p, QStringLiteral("00013"), false);
        QCOMPARE(tanpaTanya.nomor(), QStringLiteral("00013"));
        QCOMPARE(tanpaTanya.bankPengirim(), QStringLiteral("BRI"));
        QCOMPARE(tanpaTanya.tanggal(), d.tanggal());
    }

    // Accounts: one load for two receipts at once; a failed load is forgotten, the next asks again.
    void simpananRekening()
    {
        int jumlah = 0;
        bool gagal = true;
        // The loader captures both variables by reference, so setting gagal between requests
        // decides how the next load ends.
        SimpananKuitansi s([&](QString) { return daftarRekening(&jumlah, gagal); },
                           [](std::optional<Proyek>) -> QCoro::Task<std::optional<QByteArray>> { co_return {}; },
                           [](QString) -> QCoro::Task<QList<NomorDipakai>> { co_return {}; });
        // The exception thrown by the loader doesn't reach the caller; a failed load reads as no
        // account.
        QVERIFY(!tunggu(s.rekening(QStringLiteral("14"), QStringLiteral("445566"))));
        QCOMPARE(jumlah, 1);
        gagal = false;
        // Both requests are made before either is waited for, so the second finds the first still
        // loading and has to join it. The count therefore rises from 1 to 2, not to 3. The account
        // choice is still made per request: 44 55 66 finds account 2, the blank number the first
        // one.
        QCoro::Task<std::optional<Rekening>> a = s.rekening(QStringLiteral("14"), QStringLiteral("44 55 66"));
        QCoro::Task<std::optional<Rekening>> b = s.rekening(QStringLiteral("14"), QString());
        QCOMPARE(tunggu(std::move(a))->id, QStringLiteral("2"));
        QCOMPARE(tunggu(std::move(b))->id, QStringLiteral("1"));
        QCOMPARE(jumlah, 2);
        gagal = true; // kept once loaded
        QCOMPARE(tunggu(s.rekening(QStringLiteral("14"), QString()))->id, QStringLiteral("1"));
        QCOMPARE(jumlah, 2);
    }

    // Logos: one load per project for the page's life, even one that gave nothing.
    void simpananLogo()
    {
        int jumlah = 0;
        SimpananKuitansi s([](QString) -> QCoro::Task<QList<Rekening>> { co_return {}; },
                           [&](std::optional<Proyek>) -> QCoro::Task<std::optional<QByteArray>> {
                               ++jumlah;
                               co_return std::nullopt;
                           },
                           [](QString) -> QCoro::Task<QList<NomorDipakai>> { co_return {}; });
        Proyek p;
        p.id = QStringLiteral("14");
        HasilBersama<std::optional<QByteArray>> h = s.logo(p);
        QCOMPARE(tunggu(h.hasil()), std::optional<QByteArray>());
        HasilBersama<std::optional<QByteArray>> lagi = s.logo(p);
        // Equality means that both handles share one load, so this fails if a logo that came back
        // empty is asked for again.
        QVERIFY(lagi == h);
        // Having no project is remembered like a project of its own: one load for 14 and one for
        // this pair make 2. The count can be read without waiting, because a QCoro::Task runs up
        // to its first suspension as soon as it is called.
        s.logo(std::nullopt);
        s.logo(std::nullopt);
        QCOMPARE(jumlah, 2);
    }

    // Numbers in use: served for 120 s from the time they were asked, then asked again; a failure
    // reads as none used and is kept as long.
    void simpananDipakai()
    {
        // A clock in milliseconds that only the test moves, so the two-minute limit is checked
        // exactly and without waiting.
        qint64 jam = 1'000;
        int jumlah = 0;
        SimpananKuitansi s([](QString) -> QCoro::Task<QList<Rekening>> { co_return {}; },
                           [](std::optional<Proyek>) -> QCoro::Task<std::optional<QByteArray>> { co_return {}; },
                           [&](QString id) -> QCoro::Task<QList<NomorDipakai>> {
                               ++jumlah;
                               if (jumlah == 1)
                                   throw std::runtime_error("gagal");
                               // The entry carries the project and the count, which lets the test
                               // tell which load a result came from.
                               co_return QList<NomorDipakai>{pakai(id, QString::number(jumlah))};
                           },
                           [&] { return jam; });
        HasilBersama<QList<NomorDipakai>> a = s.dipakai(QStringLiteral("14"));
        QCOMPARE(tunggu(a.hasil()), QList<NomorDipakai>());
        // An age of 119,999 ms is still served from memory. One more millisecond makes 120,000,
        // and at exactly that age the list is loaded again.
        jam += 119'999;
        QVERIFY(s.dipakai(QStringLiteral("14")) == a);
        jam += 1;
        HasilBersama<QList<NomorDipakai>> b = s.dipakai(QStringLiteral("14"));
        QVERIFY(!(b == a));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(tunggu(b.hasil()), (QList<NomorDipakai>{pakai(QStringLiteral("14"), QStringLiteral("2"))}));
        QVERIFY(s.dipakai(QStringLiteral("14")) == b);
        QCOMPARE(jumlah, 2);
    }

    // The KWL project prints the application's own logo; any other project the one at its
    // address, fetched without the session's token.
    void logo()
    {
        Proyek kwl;
        kwl.id = QStringLiteral("21");
        kwl.kode = QStringLiteral("kwl01");
        // Nothing is expected to answer at this address, so a fetch would not produce the image
        // that the next check looks for.
        kwl.logo = QStringLiteral("http://127.0.0.1:1/tidak-dipakai.png");
        const std::optional<QByteArray> sendiri = tunggu(logoKuitansi(kwl));
        // Checks just the signature that PNG files begin with, so the built-in picture can be
        // replaced without touching the test.
        QVERIFY(sendiri && sendiri->startsWith("\x89PNG"));

        uji::ServerUji server;
        // The answer has to be in place before the logo is requested. Its body isn't a real image,
        // which shows that the bytes are passed on unchecked.
        server.jawab("/logo.png", uji::JawabanUji::dengan(200, "PNGDATA", "image/png"));
        Proyek lain;
        lain.id = QStringLiteral("14");
        lain.kode = QStringLiteral("TSR");
        lain.logo = server.alamat() + QStringLiteral("/logo.png");
        QCOMPARE(tunggu(logoKuitansi(lain)), std::optional<QByteArray>("PNGDATA"));
        QVERIFY(!server.terakhir().punyaHeader("Authorization"));
        QCOMPARE(tunggu(logoKuitansi(std::nullopt)), std::optional<QByteArray>());
        // Waits for the network to fall quiet while the local server still exists, since it is
        // destroyed at the end of this function.
        QVERIFY(uji::tungguJaringanSepi());
    }
};

// Supplies main with an application object, whose event loop the coroutines and network requests
// need. The include after it is required because the class with Q_OBJECT is declared in a source
// file.
QTEST_MAIN(CetakKuitansiTest)
#include "cetak_kuitansi_test.moc"
