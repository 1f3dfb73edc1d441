/*
 * Drives the sign-in screen through its own widgets and checks what the user sees and what reaches
 * a test server. Apart from the colour test, the tests build their own LoginScreen, fill it with
 * isi() or key events, submit it, and then compare the texts on screen with the requests the
 * server recorded. The server and the preference folder are shared by the whole run, so init()
 * clears the server and picks a preference file before a test starts. Replies have to be set with
 * jawab() before the submission, and answers are waited for with the QTRY macros because they
 * arrive through the event loop.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "screens/login_screen.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/log_aktivitas.h"
#include "services/penyimpan_token.h"
#include "services/preferensi.h"
#include "shell/window_controls.h"
#include "test_server.h"
#include "token_memori.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using Kolom = LoginScreen::Kolom;

namespace {

// The smallest reply that counts as a successful sign-in here. masukBerhasil() expects its
// user_token, "aa.bb.cc", back in the session that the screen hands out.
const QByteArray kBodyMasuk =
    R"({"status":true,"datauser":{"namauser":"kasir1","namakaryawan":"Sari","idkaryawan":"17",)"
    R"("user_token":"aa.bb.cc","myrole":[{"rol_nm":"Kasir"}]},"perusahaan":{"nama":"PT Karya"}})";

// The path as the server sees it: initTestCase() sets the base address to the server's own plus
// "/api", so the prefix is part of what gets counted.
const QByteArray kPathMasuk = "/api/Welcome/login";

} // namespace

// Holds the server and the preference folder for the whole run, while screens are locals of the
// test functions and go at the end of each data row.
class LoginScreenTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Keeps the preference files out of the user's own settings and removes them with the test
    // object.
    QTemporaryDir dir;

    // Fills the fields as a user would have left them.
    static void isi(LoginScreen &w, const QString &company, const QString &user, const QString &pass)
    {
        // setText() replaces what is there, including the company code that a fresh screen already
        // shows.
        w.isian(Kolom::Perusahaan)->setText(company);
        w.isian(Kolom::Username)->setText(user);
        w.isian(Kolom::Password)->setText(pass);
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first screen is built, so that sign-ins go to the test server.
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), QStringLiteral("http://kavera.test"),
                             server.alamat());
        uji::pasangTokenMemori();
        // A fixed version text, so that nothing here depends on how the program was built.
        LogAktivitas::aturSumberVersi([]() -> QString { return QStringLiteral("0.1.0+1"); });
    }
    void init()
    {
        // The file is named after the test function, for example pref-awalLayar.ini. The data rows
        // of one function share a file, since currentTestFunction() does not include the row's
        // name.
        aturPreferensiUji(dir.filePath(QStringLiteral("pref-%1.ini").arg(QTest::currentTestFunction())));
        // The tests compare request counts with fixed numbers such as 0 and 1, so requests of an
        // earlier test or row must not be counted.
        server.bersihkan();
    }

    void awalLayar()
    {
        LoginScreen w;
        w.resize(1280, 800);
        w.show();
        // Focus and layout are settled by showing the window, so the checks on them wait until it
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With a new preference file the company code starts as "KRS", while the other two fields
        // start empty.
        QCOMPARE(w.isian(Kolom::Perusahaan)->text(), QStringLiteral("KRS"));
        QVERIFY(w.isian(Kolom::Username)->text().isEmpty());
        QVERIFY(w.isian(Kolom::Password)->text().isEmpty());
        QCOMPARE(w.isian(Kolom::Password)->echoMode(), QLineEdit::Password);
        QCOMPARE(w.focusWidget(), w.isian(Kolom::Username)); // wide window: the user name has the focus
        QVERIFY(w.pesanGalat().isEmpty());
        QCOMPARE(w.tombolPengaturan()->toolTip(), QStringLiteral("Pengaturan"));

        // The eye shows and hides the password.
        QTest::mouseClick(w.tombolMata(), Qt::LeftButton);
        QCOMPARE(w.isian(Kolom::Password)->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(w.tombolMata(), Qt::LeftButton);
        QCOMPARE(w.isian(Kolom::Password)->echoMode(), QLineEdit::Password);

        // The company code is kept in upper case while it is typed.
        w.isian(Kolom::Perusahaan)->clear();
        // Key events take the same way as a user's typing: "abc1" has to read "ABC1" at once, and
        // the digit stays as it is.
        QTest::keyClicks(w.isian(Kolom::Perusahaan), QStringLiteral("abc1"));
        QCOMPARE(w.isian(Kolom::Perusahaan)->text(), QStringLiteral("ABC1"));

        // The screen does not open the settings itself. It only emits a signal, and one click must
        // give exactly one.
        QSignalSpy pengaturan(&w, &LoginScreen::pengaturanDiminta);
        QTest::mouseClick(w.tombolPengaturan(), Qt::LeftButton);
        QCOMPARE(pengaturan.size(), 1);
    }

    void validasi_data()
    {
        // Three columns go in and three come out. An empty expected text means that the field must
        // show no error.
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("galatCompany");
        QTest::addColumn<QString>("galatUser");
        QTest::addColumn<QString>("galatPass");
        // Blanks count as empty for the company code and the user name, so "   " and " " get the
        // same text as a field with nothing in it.
        QTest::newRow("semua kosong") << "   "
                                      << " "
                                      << ""
                                      << "Kode perusahaan wajib diisi"
                                      << "Username wajib diisi"
                                      << "Password wajib diisi";
        QTest::newRow("password kosong") << "KRS"
                                         << "kasir"
                                         << ""
                                         << ""
                                         << ""
                                         << "Password wajib diisi";
        // A password of three blanks passes, because passwords are taken as typed. The blank user
        // name is what stops this row from being sent.
        QTest::newRow("password spasi lolos, user kosong") << "KRS"
                                                           << "  "
                                                           << "   "
                                                           << ""
                                                           << "Username wajib diisi"
                                                           << "";
    }
    void validasi()
    {
        QFETCH(QString, company);
        QFETCH(QString, user);
        QFETCH(QString, pass);
        // A new screen for each row, so no validation text is carried over from the row before.
        LoginScreen w;
        w.resize(1280, 800);
        w.show();
        isi(w, company, user, pass);
        // Nothing is checked while typing.
        QTest::keyClicks(w.isian(Kolom::Username), QStringLiteral(" "));
        QVERIFY(w.teksValidasi(Kolom::Perusahaan).isEmpty());
        QVERIFY(w.teksValidasi(Kolom::Username).isEmpty());
        QVERIFY(w.teksValidasi(Kolom::Password).isEmpty());

        // The texts are compared right after the click without waiting, so validation has to
        // finish inside the click itself.
        QTest::mouseClick(w.tombolMasuk(), Qt::LeftButton);
        QTEST(w.teksValidasi(Kolom::Perusahaan), "galatCompany");
        QTEST(w.teksValidasi(Kolom::Username), "galatUser");
        QTEST(w.teksValidasi(Kolom::Password), "galatPass");
        // A form that fails validation must not lock itself, or the user could not correct it.
        QVERIFY(!w.sibuk());
        QVERIFY(uji::tungguJaringanSepi()); // a sign-in would have sent its request on the click
        QCOMPARE(server.jumlah(kPathMasuk), 0);
    }

    // The request carries the company code trimmed and upper-cased, the user name trimmed and
    // the password as typed; while it runs the form is locked and a second submit is ignored.
    void masukBerhasil()
    {
        // The gate holds back the server's answer, which gives the test time to look at the form
        // while the sign-in is running.
        auto pintu = std::make_shared<uji::PintuUji>();
        server.jawab(kPathMasuk, JawabanUji::json(kBodyMasuk).ditahan(pintu));
        // The activity log's path contains the company code. The reply is set for "KRS" although "
        // krs " is typed below, so the log must use the cleaned code as well.
        server.jawab("/api/log/KRS", JawabanUji::json(R"({"status":true})"));
        LoginScreen w(QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi."));
        w.resize(1280, 800);
        w.show();
        QCOMPARE(w.pesanGalat(), QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi."));
        isi(w, QStringLiteral("  krs "), QStringLiteral("  kasir1 "), QStringLiteral(" rahasia "));

        // Stays empty until the signal arrives; it is read further down only after the counter has
        // reached 1.
        std::optional<UserSession> masuk;
        int jumlahMasuk = 0;
        // The lambda writes to locals by reference, and the counter next to the session shows a
        // signal that comes twice. A QVERIFY that fails in here leaves just the lambda, but the
        // test is still marked as failed.
        connect(&w, &LoginScreen::masuk, this, [&](const UserSession &s) {
            masuk = s;
            ++jumlahMasuk;
            QVERIFY(!w.sibuk()); // the form is free again before the root takes over
        });

        // Return in the password field must submit as the button does. The busy state is checked
        // on the next line, so it has to be set before the answer arrives.
        QTest::keyClick(w.isian(Kolom::Password), Qt::Key_Return);
        QVERIFY(w.sibuk());
        QVERIFY(w.pesanGalat().isEmpty()); // the opening message goes with the submission
        for (Kolom k : {Kolom::Perusahaan, Kolom::Username, Kolom::Password})
            QVERIFY(!w.isian(k)->isEnabled());
        QVERIFY(!w.tombolMasuk()->isEnabled());
        // Tried both as a direct call and as a click. The request count of 1 further down shows
        // that neither of them sent anything.
        w.submit(); // ignored while busy
        QTest::mouseClick(w.tombolMasuk(), Qt::LeftButton);
        // Opened after the checks on the locked form; an earlier answer would already have
        // unlocked it.
        pintu->buka();

        QTRY_COMPARE(jumlahMasuk, 1);
        QCOMPARE(server.jumlah(kPathMasuk), 1);
        // The sign-in is the first request recorded, since the log entry follows a successful
        // answer. That is why front() is used here and back() for the log.
        const uji::PermintaanTercatat r = server.permintaan().front();
        QCOMPARE(r.field(QStringLiteral("company")), QStringLiteral("KRS"));
        QCOMPARE(r.field(QStringLiteral("uname")), QStringLiteral("kasir1"));
        // The password is sent as the hex text of its MD5 hash. The blanks around " rahasia " are
        // hashed too, so trimming it anywhere would change the value.
        QCOMPARE(r.field(QStringLiteral("passwd")),
                 QString::fromLatin1(QCryptographicHash::hash(" rahasia ", QCryptographicHash::Md5).toHex()));
        QCOMPARE(masuk->company, QStringLiteral("KRS"));
        QCOMPARE(masuk->token, QStringLiteral("aa.bb.cc"));
        QVERIFY(!w.sibuk());
        for (Kolom k : {Kolom::Perusahaan, Kolom::Username, Kolom::Password})
            QVERIFY(w.isian(k)->isEnabled());

        // The activity entry goes out without being waited for.
        QTRY_COMPARE(server.jumlah("/api/log/KRS"), 1);
        // The wait above makes sure the log entry has arrived, so the last request is that entry.
        const QByteArray log = server.permintaan().back().body;
        QVERIFY2(log.contains(R"("aksi":"login")") && log.contains(R"("detail":"Masuk ke aplikasi")"), log.constData());
        // Checked again after the log entry, which must not lead to a second sign-in signal.
        QCOMPARE(jumlahMasuk, 1);
    }

    void masukGagal_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("pesan");
        // A refusal in well-formed JSON: the server's own message is shown word for word.
        QTest::newRow("ditolak") << JawabanUji::json(R"({"status":false,"message":"Username atau password salah."})")
                                 << "Username atau password salah.";
        // A body that is not JSON gives a general text with the HTTP status in it, here 502, and
        // not the HTML.
        QTest::newRow("bukan json") << JawabanUji::dengan(502, "<html>", "text/html")
                                    << "Respon server tidak valid (HTTP 502).";
        // The connection breaks without an answer, so there is no status to name and the text
        // speaks of the connection.
        QTest::newRow("terputus") << JawabanUji::terputus()
                                  << "Tidak dapat terhubung ke server. Periksa koneksi internet Anda.";
    }
    void masukGagal()
    {
        QFETCH(JawabanUji, jawaban);
        server.jawab(kPathMasuk, jawaban);
        LoginScreen w;
        w.resize(1280, 800);
        w.show();
        isi(w, QStringLiteral("KRS"), QStringLiteral("kasir1"), QStringLiteral("salah"));
        QSignalSpy masuk(&w, &LoginScreen::masuk);
        QTest::mouseClick(w.tombolMasuk(), Qt::LeftButton);
        // Without this check the wait below could pass at once on a form that had sent nothing.
        QVERIFY(w.sibuk());
        QTRY_VERIFY(!w.sibuk());
        QTEST(w.pesanGalat(), "pesan");
        QCOMPARE(masuk.size(), 0);
        QVERIFY(w.isian(Kolom::Password)->isEnabled());
        QVERIFY(w.tombolMasuk()->isEnabled());
        QCOMPARE(w.isian(Kolom::Password)->text(), QStringLiteral("salah")); // the form stays as it was
        // A failed sign-in must leave no "session" entry in the preferences.
        QVERIFY(!preferensi().contains("session"));
    }

    // A validation text goes as soon as its own field changes; the others stay.
    void galatKolomHilangSaatDiubah_data()
    {
        // The enum travels as an int and is turned back with Kolom(kolom) in the test.
        QTest::addColumn<int>("kolom");
        QTest::newRow("perusahaan") << int(Kolom::Perusahaan);
        QTest::newRow("username") << int(Kolom::Username);
        QTest::newRow("password") << int(Kolom::Password);
    }
    void galatKolomHilangSaatDiubah()
    {
        QFETCH(int, kolom);
        LoginScreen w;
        w.resize(1280, 800);
        w.show();
        // Empties the company code too; its starting value would otherwise pass validation and
        // leave that field without a text.
        isi(w, QString(), QString(), QString());
        QTest::mouseClick(w.tombolMasuk(), Qt::LeftButton);
        for (Kolom k : {Kolom::Perusahaan, Kolom::Username, Kolom::Password})
            QVERIFY(!w.teksValidasi(k).isEmpty());
        // One typed letter is enough. In the "username" row the loop below then expects an empty
        // text for Username and a text for the other two.
        QTest::keyClicks(w.isian(Kolom(kolom)), QStringLiteral("k"));
        for (Kolom k : {Kolom::Perusahaan, Kolom::Username, Kolom::Password})
            QCOMPARE(w.teksValidasi(k).isEmpty(), k == Kolom(kolom));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(server.jumlah(kPathMasuk), 0);
    }

    // A refused sign-in's text goes when a field changes, so that a blank company code afterwards
    // shows only its own text; the message the screen opened with stays until the next submission.
    void pesanGagalHilangSaatDiubah()
    {
        server.jawab(kPathMasuk, JawabanUji::json(R"({"status":false,"message":"Kode perusahaan tidak terdaftar"})"));
        LoginScreen w;
        w.resize(1280, 800);
        w.show();
        isi(w, QStringLiteral("XYZ"), QStringLiteral("kasir1"), QStringLiteral("rahasia"));
        QTest::mouseClick(w.tombolMasuk(), Qt::LeftButton);
        QTRY_VERIFY(!w.sibuk());
        QCOMPARE(w.pesanGalat(), QStringLiteral("Kode perusahaan tidak terdaftar"));
        // Select and Backspace empty the field by a real edit, which clears the server's message
        // and sets up the blank code for the next click.
        w.isian(Kolom::Perusahaan)->selectAll();
        QTest::keyClick(w.isian(Kolom::Perusahaan), Qt::Key_Backspace);
        QCOMPARE(w.pesanGalat(), QString());
        QTest::mouseClick(w.tombolMasuk(), Qt::LeftButton);
        QCOMPARE(w.teksValidasi(Kolom::Perusahaan), QStringLiteral("Kode perusahaan wajib diisi"));
        QCOMPARE(w.pesanGalat(), QString());
        // Still the one request from before: the second click was stopped by validation.
        QCOMPARE(server.jumlah(kPathMasuk), 1);

        const QString berakhir = QStringLiteral("Sesi login Anda sudah berakhir. Silakan masuk lagi.");
        // A second screen, because an opening message behaves differently from a refusal: typing
        // "kasir1" below leaves it in place.
        LoginScreen dibuka(berakhir);
        dibuka.resize(1280, 800);
        dibuka.show();
        QTest::keyClicks(dibuka.isian(Kolom::Username), QStringLiteral("kasir1"));
        QCOMPARE(dibuka.pesanGalat(), berakhir);
    }

    void tata_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("sempit");
        // The two widths on either side of the limit: 719 is still narrow and 720 is already wide.
        QTest::newRow("719") << 719 << true;
        QTest::newRow("720") << 720 << false;
        QTest::newRow("600") << 600 << true;
    }
    void tata()
    {
        QFETCH(int, lebar);
        QFETCH(bool, sempit);
        LoginScreen w;
        w.resize(lebar, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.tataSempit(), sempit);
        // isVisible() is also false while a parent is hidden, so these checks need the exposed
        // window from above.
        QCOMPARE(w.tombolJendela()->isVisible(), !sempit);
        QCOMPARE(w.areaGeser()->isVisible(), !sempit);
        if (!sempit)
            QCOMPARE(w.areaGeser()->height(), 64);
        QVERIFY(w.tombolMasuk()->isVisible());
        QVERIFY(w.tombolPengaturan()->isVisible());
        QCOMPARE(w.tombolPengaturan()->toolTip(), QStringLiteral("Pengaturan"));
        // The button stops growing at 460 pixels, however wide the window is.
        QVERIFY(w.tombolMasuk()->width() <= 460);
        // A narrow window gives no field the focus on its own.
        QCOMPARE(w.focusWidget() == w.isian(Kolom::Username), !sempit);

        // Switching keeps what was typed and the field being typed in.
        w.isian(Kolom::Username)->setText(QStringLiteral("kasir1"));
        // The password gets the focus on purpose, because a wide window would by itself choose the
        // user name.
        w.isian(Kolom::Password)->setFocus();
        // Crosses the limit in the direction the row has not tried: the narrow rows grow to 1280
        // and the wide one shrinks to 640.
        w.resize(sempit ? 1280 : 640, 800);
        QCOMPARE(w.tataSempit(), !sempit);
        QVERIFY(w.tombolMasuk()->isVisible());
        QCOMPARE(w.isian(Kolom::Username)->text(), QStringLiteral("kasir1"));
        QCOMPARE(w.focusWidget(), w.isian(Kolom::Password));
    }

    void warnaMerek()
    {
        // From a lightness of 30 the test expects 46 for the first colour and 24 for the last,
        // with the accent itself between them.
        const QColor aksen = QColor::fromHslF(0.5, 0.6f, 0.30f);
        const auto w = LoginScreen::warnaMerek(aksen);
        QCOMPARE(qRound(w[0].toHsl().lightnessF() * 100), 46);
        // QColor's comparison also looks at the colour model, so the HSL accent is converted to
        // RGB before it is compared.
        QCOMPARE(w[1], aksen.toRgb());
        QCOMPARE(qRound(w[2].toHsl().lightnessF() * 100), 24);
        // Kept within their bounds.
        QCOMPARE(qRound(LoginScreen::warnaMerek(QColor::fromHslF(0.5, 0.6f, 0.55f))[0].toHsl().lightnessF() * 100), 62);
        // With a lightness of 55, adding the same 16 points would give 71, and 62 is expected.
        // With 10, taking off 6 would give 4, and 8 is expected.
        QCOMPARE(qRound(LoginScreen::warnaMerek(QColor::fromHslF(0.5, 0.6f, 0.10f))[2].toHsl().lightnessF() * 100), 8);
    }
};

// Supplies main() with an application object, which the widgets need. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(LoginScreenTest)
#include "login_screen_test.moc"
