#include "utils/hasil_bersama.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <coroutine>
#include <stdexcept>
#include <utility>

#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// A gate a task waits at until the test opens it; opening resumes the task at once, inside
// picu(), so that a test decides exactly when a task ends.
class Pemicu {
public:
    struct Penunggu {
        Pemicu *p;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { p->_h = h; }
        int await_resume() const { return p->_nilai; }
    };
    Penunggu operator co_await() & { return {this}; }

    void picu(int nilai)
    {
        _nilai = nilai;
        std::exchange(_h, {}).resume();
    }

private:
    std::coroutine_handle<> _h;
    int _nilai = 0;
};

QCoro::Task<int> nanti(Pemicu *p, bool gagal)
{
    const int nilai = co_await *p;
    if (gagal)
        throw std::runtime_error("rusak");
    co_return nilai;
}

QCoro::Task<int> seketika(int *dijalankan)
{
    ++*dijalankan;
    co_return 3;
}

QCoro::Task<int> setelahJeda(int ms, int nilai, bool *selesai)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
    *selesai = true;
    co_return nilai;
}

// Awaits the handle itself (not hasil()) and notes when it resumed.
QCoro::Task<int> tungguLangsung(HasilBersama<int> h, QStringList *catatan)
{
    const int nilai = co_await h;
    catatan->append(QStringLiteral("lanjut %1").arg(nilai));
    co_return nilai;
}

QString pesan(QCoro::Task<int> &&t)
{
    try {
        return QString::number(tunggu(std::move(t)));
    } catch (const std::runtime_error &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

class HasilBersamaTest : public QObject {
    Q_OBJECT

private slots:
    void bersamaSebelumDanSesudah()
    {
        Pemicu p;
        HasilBersama<int> h(nanti(&p, false));
        QVERIFY(h.sah());
        QVERIFY(!h.selesai());
        QStringList catatan;
        QCoro::Task<int> a = tungguLangsung(h, &catatan);
        QCoro::Task<int> b = h.hasil();
        QCoro::Task<int> c = tungguLangsung(h, &catatan);
        p.picu(7);
        QVERIFY(h.berhasil());
        QCOMPARE(tunggu(std::move(a)), 7);
        QCOMPARE(tunggu(std::move(b)), 7);
        QCOMPARE(tunggu(std::move(c)), 7);
        QCOMPARE(catatan, (QStringList{"lanjut 7", "lanjut 7"})); // in the order they came
        // After the end: no waiting, the same value again.
        QCoro::Task<int> d = tungguLangsung(h, &catatan);
        QCOMPARE(catatan.size(), 3);
        QCOMPARE(tunggu(std::move(d)), 7);
        QCOMPARE(tunggu(h.hasil()), 7);
        const HasilBersama<int> salinan = h;
        QVERIFY(salinan == h);
        int n = 0;
        const HasilBersama<int> lain(seketika(&n));
        QVERIFY(!(lain == h));
    }

    void gagalUntukSemua()
    {
        Pemicu p;
        HasilBersama<int> h(nanti(&p, true));
        int gagal = 0, berhasil = 0;
        h.saatSelesai([&](bool ok) { ++(ok ? berhasil : gagal); });
        QCoro::Task<int> a = h.hasil();
        QCoro::Task<int> b = h.hasil();
        p.picu(1);
        QVERIFY(h.gagal());
        QCOMPARE(pesan(std::move(a)), "rusak");
        QCOMPARE(pesan(std::move(b)), "rusak");
        QCOMPARE(pesan(h.hasil()), "rusak");
        QCOMPARE(gagal, 1);
        QCOMPARE(berhasil, 0);
    }

    // Callbacks run when the task ends, inside its stack; awaiters resume later from the
    // event loop, after the code that ended the task has returned.
    void urutanSelesai()
    {
        Pemicu p;
        HasilBersama<int> h(nanti(&p, false));
        QStringList catatan;
        h.saatSelesai([&](bool ok) { catatan << QStringLiteral("selesai %1").arg(ok); });
        QCoro::Task<int> a = tungguLangsung(h, &catatan);
        p.picu(2);
        catatan << QStringLiteral("picu kembali");
        QCOMPARE(catatan, (QStringList{"selesai 1", "picu kembali"}));
        QCOMPARE(tunggu(std::move(a)), 2);
        QCOMPARE(catatan, (QStringList{"selesai 1", "picu kembali", "lanjut 2"}));
        // A callback given after the end runs at once.
        h.saatSelesai([&](bool ok) { catatan << QStringLiteral("terlambat %1").arg(ok); });
        QCOMPARE(catatan.last(), "terlambat 1");
    }

    // Until the queued wake-up ran, a finished task's awaiters are still pending although no
    // request is in flight: the tests' settle point waits for them (a program that ended here
    // would never resume them, and what they hold would never be freed).
    void bangunTertunda()
    {
        Pemicu p;
        HasilBersama<int> h(nanti(&p, false));
        QCoro::Task<int> a = h.hasil();
        QCoro::Task<int> b = h.hasil();
        QCOMPARE(hasilBersamaTertunda(), 0);
        p.picu(4);
        QCOMPARE(hasilBersamaTertunda(), 1); // one wake-up for both awaiters
        QVERIFY(!a.isReady());
        QVERIFY(uji::tungguJaringanSepi(5000));
        QVERIFY(a.isReady() && b.isReady());
        QCOMPARE(hasilBersamaTertunda(), 0);
        QCOMPARE(tunggu(std::move(a)) + tunggu(std::move(b)), 8);
    }

    void selesaiSeketika()
    {
        int dijalankan = 0;
        HasilBersama<int> h(seketika(&dijalankan));
        QCOMPARE(dijalankan, 1);
        QVERIFY(h.berhasil());
        QStringList catatan;
        QCoro::Task<int> a = tungguLangsung(h, &catatan);
        QCOMPARE(catatan, QStringList{"lanjut 3"}); // did not suspend
        QCOMPARE(tunggu(std::move(a)), 3);
    }

    // The task runs to its end with no handle left; a pending awaiter keeps the result.
    void tanpaPegangan()
    {
        bool selesai = false;
        QCoro::Task<int> a;
        {
            HasilBersama<int> h(setelahJeda(20, 9, &selesai));
            a = h.hasil();
        }
        QCOMPARE(tunggu(std::move(a)), 9);
        QVERIFY(selesai);

        bool selesaiLagi = false;
        {
            HasilBersama<int> h(setelahJeda(10, 1, &selesaiLagi));
        }
        QTRY_VERIFY(selesaiLagi);
    }
};

QTEST_GUILESS_MAIN(HasilBersamaTest)
#include "hasil_bersama_test.moc"
