// The day's reminder text: the greeting by the hour, the filling of the template, the template
// kept per company on this device, and the share link's encoding.
#include <QTemporaryDir>
#include <QTest>

#include "services/preferensi.h"
#include "services/reminder_wa.h"
#include "sesi_contoh.h"

using namespace lotwise;

namespace {

// Tuesday, 10 March 2026.
QDateTime pada(int jam, int menit)
{
    return QDateTime(QDate(2026, 3, 10), QTime(jam, menit));
}

} // namespace

class ReminderWaTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString ini() const { return folder.filePath(QStringLiteral("pref.ini")); }

private slots:
    void init()
    {
        aturPreferensiUji(ini());
        preferensi().clear();
    }
    void cleanup() { aturPreferensiUji(QString()); }

    void salam_data()
    {
        QTest::addColumn<QTime>("waktu");
        QTest::addColumn<QString>("salam");
        QTest::newRow("04:00") << QTime(4, 0) << "Selamat Pagi";
        QTest::newRow("10:59") << QTime(10, 59) << "Selamat Pagi";
        QTest::newRow("11:00") << QTime(11, 0) << "Selamat Siang";
        QTest::newRow("14:59") << QTime(14, 59) << "Selamat Siang";
        QTest::newRow("15:00") << QTime(15, 0) << "Selamat Sore";
        QTest::newRow("17:59") << QTime(17, 59) << "Selamat Sore";
        QTest::newRow("18:00") << QTime(18, 0) << "Selamat Malam";
        QTest::newRow("00:00") << QTime(0, 0) << "Selamat Malam";
        QTest::newRow("03:59") << QTime(3, 59) << "Selamat Malam";
    }
    void salam()
    {
        QFETCH(QTime, waktu);
        QFETCH(QString, salam);
        QCOMPARE(salamWaktu(QDateTime(QDate(2026, 3, 10), waktu)), salam);
    }

    // The built-in template filled for a project, whole.
    void isiBawaan()
    {
        QCOMPARE(isiReminder(reminder_wa::templatBawaan(), "Griya Asri Residence", pada(9, 5)),
                 QString::fromUtf8("Selamat Pagi tim Griya Asri Residence \xF0\x9F\x99\x8F\n"
                                   "\n"
                                   "Reminder hari ini, Selasa 10 Maret 2026:\n"
                                   "1. Input penjualan & booking fee hari ini di aplikasi Lotwise\n"
                                   "2. Update pembayaran uang muka / titipan konsumen\n"
                                   "3. Kirim rekap penjualan harian beserta bukti transfer\n"
                                   "\n"
                                   "Terima kasih \xF0\x9F\x99\x8F"));
    }

    // Every occurrence is replaced, in the fixed order over the result so far (a placeholder in
    // the project name is replaced too, "{salam}" in it is not); no placeholder: as typed.
    void isi_data()
    {
        QTest::addColumn<QString>("templat");
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<int>("jam");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("dua kali") << "{proyek} / {proyek}"
                                  << "Taman Sari" << 8 << "Taman Sari / Taman Sari";
        QTest::newRow("tanpa") << "Rapat jam 4 ya"
                               << "Taman Sari" << 8 << "Rapat jam 4 ya";
        QTest::newRow("di nama") << "{proyek}"
                                 << "A {hari} {salam} {tanggal}" << 8 << "A Selasa {salam} 10 Maret 2026";
        QTest::newRow("kosong") << ""
                                << "Taman Sari" << 8 << "";
        QTest::newRow("sore") << "{salam}, {hari}"
                              << "X" << 16 << "Selamat Sore, Selasa";
    }
    void isi()
    {
        QFETCH(QString, templat);
        QFETCH(QString, proyek);
        QFETCH(int, jam);
        QFETCH(QString, hasil);
        QCOMPARE(isiReminder(templat, proyek, pada(jam, 0)), hasil);
    }

    // What is typed comes back as typed (lines, commas, emoji) from the file, per company; the
    // built-in text or a blank one leaves no key, and a blank stored text reads as the built-in.
    void simpan()
    {
        const UserSession s = uji::sesiKasir();
        QCOMPARE(reminder_wa::kunci(s), QStringLiteral("reminder_wa.template.KRS"));
        QCOMPARE(reminder_wa::bacaTemplat(s), reminder_wa::templatBawaan());
        const QString teks = QString::fromUtf8("Halo, {proyek} \xF0\x9F\x99\x8F\n\n  baris \"tiga\", akhir  \n");
        reminder_wa::simpanTemplat(s, teks);
        aturPreferensiUji(ini());
        QCOMPARE(reminder_wa::bacaTemplat(s), teks);
        UserSession lain = s;
        lain.company = QStringLiteral("GAR");
        QCOMPARE(reminder_wa::bacaTemplat(lain), reminder_wa::templatBawaan());

        reminder_wa::simpanTemplat(s, reminder_wa::templatBawaan());
        QVERIFY(!preferensi().contains(reminder_wa::kunci(s)));
        reminder_wa::simpanTemplat(s, teks);
        reminder_wa::simpanTemplat(s, QStringLiteral(" \n\t "));
        QVERIFY(!preferensi().contains(reminder_wa::kunci(s)));
        preferensi().setValue(reminder_wa::kunci(s), QStringLiteral("   "));
        QCOMPARE(reminder_wa::bacaTemplat(s), reminder_wa::templatBawaan());
    }

    // A URI component: UTF-8, the unreserved marks kept, everything else %XX; the link carries
    // it unchanged under its one key.
    void tautan()
    {
        const QString teks = QString::fromUtf8("Halo tim\n1. a&b=c?d#e/f+g %h -_.!~*'() \xF0\x9F\x99\x8F");
        const QByteArray kode = "Halo%20tim%0A1.%20a%26b%3Dc%3Fd%23e%2Ff%2Bg%20%25h%20-_.!~*'()%20%F0%9F%99%8F";
        QCOMPARE(reminder_wa::kodeKomponen(teks), kode);
        const QUrl url = reminder_wa::tautanBagikan(QStringLiteral("https://wa.me/"), teks);
        QVERIFY(url.isValid());
        QCOMPARE(url.toEncoded(), QByteArray("https://wa.me/?text=") + kode);
        QCOMPARE(url.query(QUrl::FullyDecoded), QStringLiteral("text=") + teks);
        QCOMPARE(reminder_wa::tautanBagikan(teks).toEncoded(), QByteArray("https://wa.me/?text=") + kode);
    }
};

QTEST_GUILESS_MAIN(ReminderWaTest)
#include "reminder_wa_test.moc"
