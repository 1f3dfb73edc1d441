// The alarm guard of the real application against the sandbox: a test alarm sent to the cashier
// shows over the shell at the guard's first check and after an "alarm" event, once each, reported
// as shown in the application; the application window is kept on top while it is up; the end of
// the session with a window up ends the window and its wait.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <boost/json.hpp>

#include "aplikasi_uji.h"
#include "jawaban_sandbox_uji.h"
#include "screens/alarm/kit_alarm.h"
#include "services/alarm_tim.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/penjaga_alarm.h"
#include "shell/shell.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace bj = boost::json;

namespace {

QList<JendelaAlarm *> jendelaTerbuka()
{
    QList<JendelaAlarm *> hasil;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<JendelaAlarm *>(w); j && j->isVisible())
            hasil.append(j);
    return hasil;
}

bool diAtas(const QWidget *w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QCoro::Task<void> tandai(bool *selesai)
{
    QCoro::Task<void> t = PenjagaAlarm::tungguAlarm();
    co_await std::move(t);
    *selesai = true;
}

} // namespace

class PenjagaE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession admin;
    UserSession kasir;

    static DaftarHeader kepala(const UserSession &s)
    {
        return {{"Authorization", "Bearer " + s.token.toUtf8()},
                {"Content-Type", "application/json"},
                {"Accept", "application/json"}};
    }
    QUrl url() const { return QUrl(sandbox.alamatPendamping() + QStringLiteral("/api/alarm/KRS")); }
    JawabanHttp kirim(const UserSession &s, const bj::object &body)
    {
        return tunggu(http::kirim("POST", url(), kepala(s), QByteArray::fromStdString(bj::serialize(body)), 60000));
    }
    // A test of the staff alarm to the cashier (employee 1001); its id.
    QString kirimUji()
    {
        const JawabanHttp j = kirim(admin, {{"aksi", "uji"}, {"kepada", bj::array{"1001"}}, {"jenis", "staff"}});
        if (j.status != 200)
            return {};
        const bj::object o = uji::objek(j);
        const bj::array daftar = uji::daftar(o, "uji");
        return daftar.empty() ? QString() : uji::teks(daftar.front().as_object(), "id");
    }
    // How often the cashier reported test `id` as shown in the application.
    int dilaporkan(const QString &id)
    {
        int n = 0;
        for (const bj::value &v : sandbox.alarmKiriman()) {
            const bj::object &k = v.as_object();
            if (uji::teks(k, "aksi") != QLatin1String("uji_tampil") || uji::teks(k, "user") != QLatin1String("kasir"))
                continue;
            const bj::value *body = k.if_contains("body");
            if (body && body->is_object() && uji::teks(body->as_object(), "id") == id &&
                uji::teks(body->as_object(), "cara") == QLatin1String("aplikasi"))
                ++n;
        }
        return n;
    }

private slots:
    void initTestCase()
    {
        sandbox.setAlarm(true);
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        admin = masuk(QStringLiteral("admin"));
        kasir = masuk(QStringLiteral("kasir"));
        // No alarm day at all: whatever the hour of the run, only test alarms show.
        const JawabanHttp s = tunggu(http::kirim("GET", url(), kepala(admin), {}, 60000, http::Ulang::boleh));
        bj::object k = uji::objek(s).at("konfigurasi").as_object();
        k["hari"] = bj::array();
        k["ringkasan"] = bj::array();
        QCOMPARE(kirim(admin, {{"aksi", "konfigurasi"}, {"konfigurasi", std::move(k)}}).status, 200);
    }
    void cleanup()
    {
        for (JendelaAlarm *j : jendelaTerbuka())
            j->tutup();
        tutupAplikasi();
        AlarmTim::reset();
    }

    void ujiTampilSekali()
    {
        const QString pertama = kirimUji();
        QVERIFY(!pertama.isEmpty());
        ShellHost *sh = bukaAplikasi(kasir);
        QVERIFY(sh);
        QVERIFY(tungguSampai([] { return PenjagaAlarm::tampil.value() && jendelaTerbuka().size() == 1; }, 30000));
        QVERIFY(diAtas(sh->window()));
        QVERIFY(tungguSampai([&] { return dilaporkan(pertama) == 1; }));

        jendelaTerbuka().first()->tutup();
        QVERIFY(tungguSampai([] { return !PenjagaAlarm::tampil.value(); }));
        QVERIFY(!diAtas(sh->window()));
        QVERIFY(sh->window()->isVisible());

        // An "alarm" event: the client reads the status again and the guard checks; only the new
        // test comes, though the server still lists the first.
        const QString kedua = kirimUji();
        QVERIFY(!kedua.isEmpty() && kedua != pertama);
        tunggu(AlarmTim::terimaKabar(kasir));
        QVERIFY(tungguSampai([] { return PenjagaAlarm::tampil.value() && jendelaTerbuka().size() == 1; }, 30000));
        QVERIFY(tungguSampai([&] { return dilaporkan(kedua) == 1; }));
        jendelaTerbuka().first()->tutup();
        QVERIFY(tungguSampai([] { return !PenjagaAlarm::tampil.value(); }));

        tunggu(AlarmTim::terimaKabar(kasir));
        QVERIFY(uji::tungguJaringanSepi(QStringLiteral("/api/alarm/KRS")));
        uji::tenang();
        QVERIFY(jendelaTerbuka().isEmpty());
        QCOMPARE(dilaporkan(pertama), 1);
    }

    // The session ending with a window up (the shell goes): the window goes with it and whoever
    // waits for it goes on.
    void sesiBerakhirSaatJendela()
    {
        QVERIFY(!kirimUji().isEmpty());
        QVERIFY(bukaAplikasi(kasir));
        QVERIFY(tungguSampai([] { return PenjagaAlarm::tampil.value() && jendelaTerbuka().size() == 1; }, 30000));
        QPointer<JendelaAlarm> j = jendelaTerbuka().first();
        bool selesai = false;
        QCoro::Task<void> t = tandai(&selesai);
        tutupAplikasi(QStringLiteral("/api/alarm/KRS"));
        tunggu(std::move(t));
        QVERIFY(selesai);
        QVERIFY(!PenjagaAlarm::tampil.value());
        QVERIFY(tungguSampai([&] { return !j; }));
    }
};

QTEST_MAIN(PenjagaE2eTest)
#include "penjaga_e2e_test.moc"
