/*
 * Drives PenjualanPrompt, a prompt for a count from 1 to 50, through its field, buttons and keys,
 * and checks what it hands to its callback. Most tests build a fresh Prompt fixture, type into it
 * and compare the field text, the error text or the recorded answer. The draft test first stores a
 * batch through DraftStore, since the prompt's draft count depends on what is stored for the
 * session's user. The last test goes through the asynchronous dialog function, with a timer
 * playing the user.
 */
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "models/penjualan.h"
#include "screens/penjualan/penjualan_prompt.h"
#include "services/draft_store.h"
#include "uji.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

// The draft test uses this same identity to store and to read back, so both sides must agree on
// it.
UserSession sesiUji()
{
    UserSession s;
    s.company = QStringLiteral("KRS");
    s.username = QStringLiteral("budi");
    s.token = QStringLiteral("t");
    return s;
}

struct Prompt {
    // Two levels keep three outcomes apart: outer empty means the callback has not run, inner
    // empty means cancelled, and a number is the answer. Declared before w, it outlives the widget
    // whose callback writes to it.
    std::optional<std::optional<int>> jawaban;
    PenjualanPrompt w;
    explicit Prompt(const UserSession &s = sesiUji())
        : w(s, [this](std::optional<int> n) { jawaban = n; })
    {
        w.show();
    }
    void ketik(const QString &teks)
    {
        // keyClicks adds to whatever the field holds, so the old text goes first. An empty teks
        // thus leaves an empty field.
        w.field()->clear();
        QTest::keyClicks(w.field(), teks);
    }
};

} // namespace

class PenjualanPromptTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    // The field's text, then which of "−" and "+" are enabled and what each gives.
    void langkah_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("kurangAktif");
        QTest::addColumn<QString>("setelahKurang");
        QTest::addColumn<bool>("tambahAktif");
        QTest::addColumn<QString>("setelahTambah");
        QTest::newRow("1") << "1" << false << "" << true << "2";
        QTest::newRow("empty") << "" << false << "" << true << "1";
        QTest::newRow("50") << "50" << true << "49" << false << "";
        // Above the maximum, "−" lands on 50 rather than 74.
        QTest::newRow("75") << "75" << true << "50" << false << "";
        QTest::newRow("0") << "0" << false << "" << true << "1";
    }
    void langkah()
    {
        QFETCH(QString, teks);
        QFETCH(bool, kurangAktif);
        QFETCH(QString, setelahKurang);
        QFETCH(bool, tambahAktif);
        QFETCH(QString, setelahTambah);
        {
            Prompt p;
            p.ketik(teks);
            QCOMPARE(p.w.tombolKurang()->isEnabled(), kurangAktif);
            QCOMPARE(p.w.tombolTambah()->isEnabled(), tambahAktif);
            if (kurangAktif) {
                QTest::mouseClick(p.w.tombolKurang(), Qt::LeftButton);
                QCOMPARE(p.w.field()->text(), setelahKurang);
            }
        }
        if (tambahAktif) {
            // The first prompt may already have been changed by the "−" click, so "+" starts from
            // a new one.
            Prompt p;
            p.ketik(teks);
            QTest::mouseClick(p.w.tombolTambah(), Qt::LeftButton);
            QCOMPARE(p.w.field()->text(), setelahTambah);
        }
    }

    void lanjut_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("galat");
        QTest::addColumn<int>("jawaban");
        QTest::newRow("empty") << ""
                               << "Masukkan jumlah minimal 1" << -1;
        QTest::newRow("0") << "0"
                           << "Masukkan jumlah minimal 1" << -1;
        QTest::newRow("51") << "51"
                            << "Maksimal 50 penjualan sekaligus" << -1;
        // Too large for an int, where QString::toInt would yield 0; the row demands the maximum
        // message, not the minimum one.
        QTest::newRow("huge") << "99999999999999"
                              << "Maksimal 50 penjualan sekaligus" << -1;
        QTest::newRow("007") << "007"
                             << "" << 7;
        QTest::newRow("50") << "50"
                            << "" << 50;
    }
    void lanjut()
    {
        QFETCH(QString, teks);
        QFETCH(QString, galat);
        QFETCH(int, jawaban);
        Prompt p;
        p.ketik(teks);
        QTest::keyClick(p.w.field(), Qt::Key_Return);
        QCOMPARE(p.w.galat(), galat);
        // -1 marks rows whose input is refused, so the callback must not have run.
        if (jawaban < 0) {
            QVERIFY(!p.jawaban);
            // The error stays until the next edit.
            QTest::keyClicks(p.w.field(), QStringLiteral("1"));
            // In the "51" row the added digit leaves the number too large, yet the message must
            // go: editing clears it, not validity.
            QCOMPARE(p.w.galat(), QString());
        } else {
            QVERIFY(p.jawaban);
            QCOMPARE(p.jawaban->value_or(-1), jawaban);
        }
    }

    void hanyaAngka()
    {
        Prompt p;
        // Unwanted keys are dropped one by one while the digits around them stay.
        p.ketik(QStringLiteral("1a2 -"));
        QCOMPARE(p.w.field()->text(), QStringLiteral("12"));
    }

    void batal()
    {
        Prompt p;
        p.w.batal();
        QVERIFY(p.jawaban);
        // The callback ran, but with no number.
        QVERIFY(!*p.jawaban);
    }

    // With stored drafts the prompt offers them; continuing answers 0 whatever the count.
    void draf()
    {
        uji::FolderDataUji folder;
        {
            Prompt kosong;
            QCOMPARE(kosong.w.jumlahDraf(), 0);
            // Without drafts the control must not exist at all, not merely be hidden.
            QVERIFY(!kosong.w.findChild<QWidget *>(QStringLiteral("prompt.lanjutkanDraf")));
        }
        QList<PenjualanInput> batch;
        for (int i = 0; i < 3; ++i) {
            batch.append(PenjualanInput(QDate(2026, 12, 1)));
            batch.last().nama.setTeks(QStringLiteral("Konsumen %1").arg(i + 1));
        }
        // Waits for the save to finish before the next prompt is built and counts the drafts.
        QCOMPARE(uji::tunggu(DraftStore(sesiUji()).simpan(batch)), 3);
        Prompt p;
        QCOMPARE(p.w.jumlahDraf(), 3);
        // A valid 12 in the field proves that continuing ignores it and answers 0.
        p.ketik(QStringLiteral("12"));
        auto *lanjutkan = p.w.findChild<QWidget *>(QStringLiteral("prompt.lanjutkanDraf"));
        QVERIFY(lanjutkan);
        p.w.lanjutkanDraf();
        // No answer and a cancelled one both collapse to -1, so only a real 0 passes.
        QCOMPARE(p.jawaban.value_or(std::nullopt).value_or(-1), 0);
        // Another user of the company sees none of them.
        UserSession lain = sesiUji();
        lain.username = QStringLiteral("sari");
        Prompt q(lain);
        QCOMPARE(q.w.jumlahDraf(), 0);
    }

    // The dialog answers through tanyaPenjualanHariIni.
    void dialog()
    {
        QWidget jendela;
        jendela.resize(900, 700);
        jendela.show();
        // Scheduled before the wait below, because that line does not return until the dialog is
        // answered; the timer fires meanwhile and finds the prompt as a child of the window.
        QTimer::singleShot(50, &jendela, [&] {
            auto *prompt = jendela.findChild<PenjualanPrompt *>();
            QVERIFY(prompt);
            prompt->field()->setText(QStringLiteral("3"));
            prompt->lanjut();
        });
        const std::optional<int> n = uji::tunggu(penjualan::tanyaPenjualanHariIni(&jendela, sesiUji()));
        QCOMPARE(n.value_or(-1), 3);
    }
};

QTEST_MAIN(PenjualanPromptTest)
#include "penjualan_prompt_test.moc"
