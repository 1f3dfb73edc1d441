// The page "Reminder WA": the template field and its delayed save (also at close), the inserts,
// the project list (empty, failed, search, two columns), copying and the share link, and the
// greeting that follows the clock.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>
#include <stdexcept>

#include "gerak_uji.h"
#include "screens/alarm/reminder_wa_screen.h"
#include "services/galat.h"
#include "services/preferensi.h"
#include "services/reminder_wa.h"
#include "sesi_contoh.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/snack.h"

using namespace lotwise;

namespace {

const QDateTime kPagi(QDate(2026, 3, 10), QTime(10, 59));
const QString kKunci = QStringLiteral("reminder_wa.template.KRS");

Proyek proyek(const QString &nama, const QString &kota = {})
{
    Proyek p;
    p.id = nama.left(3).toUpper();
    p.nama = nama;
    p.kota = kota;
    return p;
}

ReminderWaScreen::BacaProyek baca(QList<Proyek> daftar)
{
    return [daftar]() -> QCoro::Task<QList<Proyek>> { co_return daftar; };
}

ReminderWaScreen::BacaProyek gagal()
{
    return []() -> QCoro::Task<QList<Proyek>> {
        throw ApiException(QStringLiteral("Tidak ada koneksi"));
        co_return {};
    };
}

const QList<Proyek> kTiga{proyek("GRIYA ASRI RESIDENCE", "SIDOARJO"), proyek("bukit permata"),
                          proyek("Taman Sari", "malang")};

std::unique_ptr<ReminderWaScreen> buka(QList<Proyek> daftar = kTiga, QSize ukuran = QSize(1200, 900))
{
    auto layar = std::make_unique<ReminderWaScreen>(uji::sesiKasir(), baca(std::move(daftar)));
    layar->resize(ukuran);
    layar->show();
    uji::tenang();
    return layar;
}

} // namespace

class ReminderWaScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    int nomor = 0;
    ReminderWaScreen::PembukaTautan pembukaAsli;

private slots:
    void initTestCase()
    {
        muatFont();
        uji::terapkanTema();
        pembukaAsli = ReminderWaScreen::pembukaTautan();
    }
    void init()
    {
        aturPreferensiUji(folder.filePath(QStringLiteral("pref%1.ini").arg(++nomor)));
        jam::aturUji([] { return kPagi; });
    }
    void cleanup()
    {
        ReminderWaScreen::pembukaTautan() = pembukaAsli;
        jam::aturUji({});
        aturPreferensiUji(QString());
    }

    // The texts follow the field as typed; the save waits 500 ms after the last change. The
    // built-in text typed back, the reset, or a cleared field remove the key (a cleared field
    // gives empty texts meanwhile); the next opening starts from what is stored.
    void templat()
    {
        {
            auto layar = buka();
            QCOMPARE(layar->templat(), reminder_wa::templatBawaan());
            QVERIFY(!layar->tombolBawaan()->isEnabled());
            QCOMPARE(layar->judulKartu(), QStringList({"Bukit Permata", "Griya Asri Residence", "Taman Sari"}));
            QVERIFY(layar->teksKartu().at(1).startsWith(QStringLiteral("Selamat Pagi tim Griya Asri Residence")));

            layar->bidangTemplat()->setFocus();
            layar->bidangTemplat()->moveCursor(QTextCursor::End);
            QTest::keyClicks(layar->bidangTemplat(), QStringLiteral(" Semangat {proyek}!"));
            QVERIFY(layar->teksKartu().at(2).endsWith(QStringLiteral("Terima kasih \U0001F64F Semangat Taman Sari!")));
            QVERIFY(layar->tombolBawaan()->isEnabled());
            QVERIFY(layar->simpanTertunda());
            QVERIFY(!preferensi().contains(kKunci));
            QTRY_VERIFY(!layar->simpanTertunda());
            QCOMPARE(preferensi().value(kKunci).toString(), layar->templat());
        }
        {
            auto layar = buka();
            QVERIFY(layar->templat().endsWith(QStringLiteral("Semangat {proyek}!")));
            layar->tombolBawaan()->klik();
            QCOMPARE(layar->templat(), reminder_wa::templatBawaan());
            QVERIFY(!layar->tombolBawaan()->isEnabled());
            QTRY_VERIFY(!layar->simpanTertunda());
            QVERIFY(!preferensi().contains(kKunci));

            layar->bidangTemplat()->setPlainText(QStringLiteral("Rapat jam 4"));
            QTRY_VERIFY(preferensi().contains(kKunci));
            layar->bidangTemplat()->clear();
            QCOMPARE(layar->teksKartu(), QStringList({"", "", ""}));
            QTRY_VERIFY(!layar->simpanTertunda());
            QVERIFY(!preferensi().contains(kKunci));
        }
        auto layar = buka();
        QCOMPARE(layar->templat(), reminder_wa::templatBawaan());
    }

    // Closing the page, or another page covering it, while the save waits keeps what was typed.
    void simpanSaatTutup()
    {
        auto layar = buka();
        layar->bidangTemplat()->setPlainText(QStringLiteral("Jangan lupa rekap, {proyek}"));
        QVERIFY(layar->simpanTertunda());
        layar->hide();
        QVERIFY(!layar->simpanTertunda());
        QCOMPARE(preferensi().value(kKunci).toString(), QStringLiteral("Jangan lupa rekap, {proyek}"));

        layar->show();
        layar->bidangTemplat()->setPlainText(QStringLiteral("Kedua"));
        QVERIFY(layar->simpanTertunda());
        layar.reset();
        QCOMPARE(preferensi().value(kKunci).toString(), QStringLiteral("Kedua"));
    }

    // An insert goes at the end of a field the user has not placed the cursor in, and replaces
    // the selection of one where they have; the cursor ends after it and the field has focus.
    void sisipkan()
    {
        auto layar = buka();
        QPlainTextEdit *bidang = layar->bidangTemplat();
        bidang->setPlainText(QStringLiteral("Halo tim"));
        QCOMPARE(layar->chipSisip().size(), 4);
        QCOMPARE(layar->chipSisip().at(0)->toolTip(), QStringLiteral("Selamat Pagi/Siang/Sore/Malam (menurut jam)"));
        layar->chipSisip().at(1)->klik(); // {proyek}
        QCOMPARE(layar->templat(), QStringLiteral("Halo tim{proyek}"));
        QVERIFY(bidang->hasFocus() || !QGuiApplication::focusWindow());
        QCOMPARE(bidang->textCursor().position(), int(layar->templat().size()));

        QTextCursor c = bidang->textCursor();
        c.setPosition(5);
        c.setPosition(8, QTextCursor::KeepAnchor); // "tim"
        bidang->setFocus();
        bidang->setTextCursor(c);
        layar->chipSisip().at(0)->klik(); // {salam}
        QCOMPARE(layar->templat(), QStringLiteral("Halo {salam}{proyek}"));
        QCOMPARE(bidang->textCursor().position(), 12);
        QCOMPARE(layar->teksKartu().at(2), QStringLiteral("Halo Selamat PagiTaman Sari"));
        QVERIFY(layar->simpanTertunda());
    }

    // No project, or a failed read: the empty panel. Up to three: no search field. More: the
    // search over the names in lower case, with its own line when nothing matches.
    void daftar()
    {
        {
            auto layar = buka({});
            QVERIFY(layar->tanpaProyek());
            QVERIFY(layar->judulKartu().isEmpty());
        }
        {
            auto layar = std::make_unique<ReminderWaScreen>(uji::sesiKasir(), gagal());
            layar->show();
            uji::tenang();
            QVERIFY(!layar->memuat());
            QVERIFY(layar->tanpaProyek());
        }
        {
            auto layar = buka();
            QVERIFY(!layar->kolomCari());
        }
        QList<Proyek> empat = kTiga;
        empat.append(proyek("anggrek regency", "gresik"));
        auto layar = buka(empat);
        QVERIFY(layar->kolomCari());
        QCOMPARE(layar->judulKartu(),
                 QStringList({"Anggrek Regency", "Bukit Permata", "Griya Asri Residence", "Taman Sari"}));
        QTest::keyClicks(layar->kolomCari()->edit(), QStringLiteral("  RE"));
        QCOMPARE(layar->judulKartu(), QStringList({"Anggrek Regency", "Griya Asri Residence"}));
        QCOMPARE(layar->teksKosong(), QString());
        layar->kolomCari()->edit()->setText(QStringLiteral("zzz "));
        QVERIFY(layar->judulKartu().isEmpty());
        QCOMPARE(layar->teksKosong(), QStringLiteral("Tidak ada proyek \"zzz \"."));
        layar->kolomCari()->edit()->clear();
        QCOMPARE(layar->judulKartu().size(), 4);
    }

    // A very long project list builds a bounded number of cards and says how to find the rest.
    void batasKartu()
    {
        QList<Proyek> banyak;
        for (int i = 0; i < ReminderWaScreen::kBatasKartu + 5; ++i)
            banyak.append(proyek(QStringLiteral("Proyek %1").arg(i, 3, 10, QLatin1Char('0'))));
        auto layar = buka(banyak);
        QCOMPARE(layar->judulKartu().size(), ReminderWaScreen::kBatasKartu);
        QCOMPARE(layar->teksKosong(), QStringLiteral("Menampilkan 200 dari 205 proyek — persempit dengan pencarian."));
        QTest::keyClicks(layar->kolomCari()->edit(), QStringLiteral("204"));
        QCOMPARE(layar->judulKartu(), QStringList({"Proyek 204"}));
        QCOMPARE(layar->teksKosong(), QString());
    }

    // Two columns from 900 pixels of list, one below.
    void kolom()
    {
        auto layar = buka(kTiga, QSize(1300, 900));
        QCOMPARE(layar->kolom(), 2);
        layar->resize(700, 900);
        uji::tenang();
        QCOMPARE(layar->kolom(), 1);
    }

    // "Salin" puts the text on the clipboard and says so; the send button opens the share link
    // with the text; a launcher that answers false or throws gives the fallback message.
    void salinDanBagikan()
    {
        auto layar = buka();
        const Proyek griya = kTiga.at(0);
        layar->salin(griya);
        QCOMPARE(QGuiApplication::clipboard()->text(), layar->teksUntuk(griya));
        QCOMPARE(snack::sekarang(layar.get()),
                 QStringLiteral("Teks reminder tim Griya Asri Residence disalin \u2014 tempel di WhatsApp"));

        QList<QUrl> dibuka;
        ReminderWaScreen::pembukaTautan() = [&dibuka](const QUrl &url) {
            dibuka.append(url);
            return true;
        };
        layar->bukaWhatsapp(griya);
        QCOMPARE(dibuka, QList<QUrl>({reminder_wa::tautanBagikan(layar->teksUntuk(griya))}));
        QVERIFY(dibuka.first().toEncoded().startsWith("https://wa.me/?text=Selamat%20Pagi%20tim%20Griya%20Asri"));

        const QString gagalBuka =
            QStringLiteral("WhatsApp tidak bisa dibuka \u2014 pakai tombol Salin lalu tempel manual.");
        ReminderWaScreen::pembukaTautan() = [](const QUrl &) { return false; };
        layar->bukaWhatsapp(griya);
        QCOMPARE(snack::sekarang(layar.get()), gagalBuka);
        layar->salin(griya);
        ReminderWaScreen::pembukaTautan() = [](const QUrl &) -> bool { throw std::runtime_error("tidak ada"); };
        layar->bukaWhatsapp(griya);
        QCOMPARE(snack::sekarang(layar.get()), gagalBuka);
    }

    // The minute's clock brings the greeting, weekday and date along.
    void jamBerjalan()
    {
        auto layar = buka();
        layar->bidangTemplat()->setPlainText(QStringLiteral("{salam} {hari} {tanggal}"));
        QCOMPARE(layar->teksSekarang(), QStringLiteral("Sekarang: Selamat Pagi"));
        QCOMPARE(layar->teksKartu().first(), QStringLiteral("Selamat Pagi Selasa 10 Maret 2026"));
        jam::aturUji([] { return kPagi.addDays(1).addSecs(60); });
        layar->perbaruiWaktu();
        QCOMPARE(layar->teksSekarang(), QStringLiteral("Sekarang: Selamat Siang"));
        QCOMPARE(layar->teksKartu().first(), QStringLiteral("Selamat Siang Rabu 11 Maret 2026"));
    }

    // Pictures for a look by eye: light and dark, wide and narrow.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        QList<Proyek> lima = kTiga;
        lima.append(proyek("anggrek regency", "gresik"));
        lima.append(proyek("PERUMAHAN NUSA INDAH", ""));
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (const QSize &ukuran : {QSize(1280, 1400), QSize(420, 1600)}) {
                auto layar = buka(lima, ukuran);
                QVERIFY(uji::tungguGerakDiam(layar.get()));
                layar->grab().save(keluar +
                                   QStringLiteral("/reminder_wa_%1_%2.png")
                                       .arg(ukuran.width() > 720 ? QStringLiteral("lebar") : QStringLiteral("sempit"),
                                            gelap ? QStringLiteral("gelap") : QStringLiteral("terang")));
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(ReminderWaScreenTest)
#include "reminder_wa_screen_test.moc"
