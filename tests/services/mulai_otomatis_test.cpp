/*
 * Checks that the program can be registered to start at login, on two levels: against the real
 * desktop file through AutostartXdg and MulaiOtomatis, and against a fake store that logs the
 * calls it gets. Before each test, and each row of a data-driven one, init points XDG_CONFIG_HOME
 * to a fresh temporary folder and drops a store set earlier; cleanup puts both back. A slot with
 * the suffix _data fills the table that the slot of the same name then runs through row by row.
 * Expected file contents are compared as whole files, byte for byte.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>

#include "autostart_palsu.h"
#include "services/mulai_otomatis.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::AutostartPalsu;
using lotwise::uji::bacaFile;
using lotwise::uji::tulisFile;
using namespace Qt::StringLiterals;

namespace {

// Maps "nothing" to a visible text, so that it compares as different from an empty string and a
// failed QCOMPARE prints both sides readably.
QString teks(const std::optional<QString> &t)
{
    return t.value_or(u"(tidak ada)"_s);
}

// The argument goes in as it is, so the caller passes the value already escaped for the file. Key
// order and the final line break count too: a change to what the store writes has to be repeated
// here.
QByteArray entri(const QByteArray &barisExec)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Lotwise\n"
           "Exec=" +
           barisExec +
           "\n"
           "X-GNOME-Autostart-enabled=true\n";
}

} // namespace

class MulaiOtomatisTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _tmp;
    // Kept together with _xdgAda because an unset variable and one set to an empty value both read
    // as an empty array, yet need a different restore.
    QByteArray _xdgAsli;
    bool _xdgAda = false;

    // Usable only between init and cleanup, as it dereferences _tmp. It matches what the store
    // writes only while XDG_CONFIG_HOME is that same folder.
    QString _entri() const { return _tmp->filePath(u"autostart/lotwise.desktop"_s); }
    // Why the checks through MulaiOtomatis's own store cannot run here, or nothing: they need
    // that store to be the autostart file and a program path with nothing to escape.
    static const char *_alasanLewati()
    {
#ifdef Q_OS_WIN
        return "the store of this platform is the registry";
#else
        const QString program = QCoreApplication::applicationFilePath();
        // _execProgram just puts quotes around the path, so it cannot give the right value for a
        // path with, say, a percent sign, which kutipExec doubles.
        for (QChar c : u"\"`$\\% "_s)
            if (program.contains(c))
                return "the build path holds a character the Exec value escapes";
        return nullptr;
#endif
    }
    // The Exec value this test program should be registered with (see _alasanLewati).
    static QByteArray _execProgram()
    {
        return '"' + QCoreApplication::applicationFilePath().toUtf8() + '"';
    }

private slots:
    void initTestCase()
    {
        // Read once before the first init, which overwrites the variable; reading it any later
        // would save a temporary folder as the original.
        _xdgAda = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        _xdgAsli = qgetenv("XDG_CONFIG_HOME");
    }
    void init()
    {
        _tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(_tmp->isValid());
        qputenv("XDG_CONFIG_HOME", _tmp->path().toUtf8());
        MulaiOtomatis::aturPenyimpan(nullptr);
    }
    void cleanup()
    {
        // The fake store in terapkan lives on that test's stack and is gone by now, so the pointer
        // must not stay set. Doing it here also covers a test that a failed check ended early.
        MulaiOtomatis::aturPenyimpan(nullptr);
        if (_xdgAda)
            qputenv("XDG_CONFIG_HOME", _xdgAsli);
        else
            qunsetenv("XDG_CONFIG_HOME");
        _tmp.reset();
    }

    // Two layers of escaping are told apart. The command escapes quote, backtick, dollar and
    // backslash with a backslash and doubles a percent sign; the file then doubles every
    // backslash. So /x/a"b has one backslash before the inner quote in the command and two in the
    // file.
    void kutipExec_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("perintah");     // the Exec value
        QTest::addColumn<QByteArray>("barisExec"); // as the file holds it
        QTest::newRow("biasa") << u"/opt/lotwise/lotwise"_s << u"\"/opt/lotwise/lotwise\""_s
                               << "\"/opt/lotwise/lotwise\""_ba;
        QTest::newRow("spasi") << u"/home/budi/Aplikasi Saya/lotwise"_s << u"\"/home/budi/Aplikasi Saya/lotwise\""_s
                               << "\"/home/budi/Aplikasi Saya/lotwise\""_ba;
        QTest::newRow("kutip") << u"/x/a\"b"_s << u"\"/x/a\\\"b\""_s << "\"/x/a\\\\\"b\""_ba;
        QTest::newRow("dolar dan backtick")
            << u"/x/$HOME`id`"_s << u"\"/x/\\$HOME\\`id\\`\""_s << "\"/x/\\\\$HOME\\\\`id\\\\`\""_ba;
        // One backslash in the path becomes two in the command and four in the file; the C++
        // literals double each of these once more.
        QTest::newRow("backslash") << u"/x/a\\b"_s << u"\"/x/a\\\\b\""_s << "\"/x/a\\\\\\\\b\""_ba;
        QTest::newRow("persen") << u"/x/100%/lotwise"_s << u"\"/x/100%%/lotwise\""_s << "\"/x/100%%/lotwise\""_ba;
        QTest::newRow("bukan ASCII") << u"/home/zoë/lotwise"_s << u"\"/home/zoë/lotwise\""_s
                                     << "\"/home/zo\xc3\xab/lotwise\""_ba;
        // An empty expectation means that kutipExec must return nothing. That holds for an empty
        // path and for one with a line break, which would end the Exec line early.
        QTest::newRow("kosong") << QString() << QString() << QByteArray();
        QTest::newRow("baris baru") << u"/x/a\nb"_s << QString() << QByteArray();
    }
    void kutipExec()
    {
        QFETCH(QString, program);
        QFETCH(QString, perintah);
        QFETCH(QByteArray, barisExec);
        const std::optional<QString> hasil = MulaiOtomatis::kutipExec(program);
        QCOMPARE(teks(hasil), perintah.isEmpty() ? teks(std::nullopt) : perintah);
        if (!hasil)
            return;
        // Through the real file and back.
        AutostartXdg xdg;
        QVERIFY(xdg.tulis(*hasil));
        QCOMPARE(bacaFile(_entri()), entri(barisExec));
        // Reading undoes the escaping of the file only: the result is the command with its quotes
        // and backslashes, not the bare path.
        QCOMPARE(teks(xdg.baca()), *hasil);
    }

    void xdgNyalaMati()
    {
        if (const char *alasan = _alasanLewati())
            QSKIP(alasan);
        QVERIFY(!QFile::exists(_tmp->filePath(u"autostart"_s)));
        QVERIFY(MulaiOtomatis::terapkan(true));
        QCOMPARE(bacaFile(_entri()), entri(_execProgram()));
        QCOMPARE(teks(MulaiOtomatis::terdaftar()), QString::fromUtf8(_execProgram()));

        // An entry that already holds exactly this is not written again.
        const QDateTime lama = QDateTime::fromSecsSinceEpoch(981173106); // 2001
        {
            // ReadWrite opens without truncating, so the content stays identical and only the time
            // changes. The block closes the handle before terapkan looks at the file.
            QFile f(_entri());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(lama, QFileDevice::FileModificationTime));
        }
        QVERIFY(MulaiOtomatis::terapkan(true));
        QCOMPARE(QFileInfo(_entri()).lastModified().toSecsSinceEpoch(), lama.toSecsSinceEpoch());

        QVERIFY(MulaiOtomatis::terapkan(false));
        QVERIFY(!QFile::exists(_entri()));
        QVERIFY(!MulaiOtomatis::terdaftar());
        QVERIFY(MulaiOtomatis::terapkan(false)); // nothing to remove is success
        // Hidden entries are listed as well, so a leftover of any kind in the folder would fail
        // this.
        QCOMPARE(QDir(_tmp->filePath(u"autostart"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Each row differs from the expected file in some way, down to a single byte: chopped(1) takes
    // off just the final line break. The last row is three bytes long, since the _ba literal keeps
    // the embedded null.
    void xdgEntriBerbedaDitulisUlang_data()
    {
        QTest::addColumn<QByteArray>("isi");
        QTest::newRow("program dipindah") << entri("\"/lama/lotwise\"");
        QTest::newRow("dimatikan desktop") << entri(_execProgram()).replace("enabled=true", "enabled=false");
        QTest::newRow("kunci tambahan") << entri(_execProgram()) + "Hidden=true\n";
        QTest::newRow("tanpa baris baru akhir") << entri(_execProgram()).chopped(1);
        QTest::newRow("kosong") << QByteArray();
        QTest::newRow("sampah") << "\xff\xfe\x00"_ba;
    }
    void xdgEntriBerbedaDitulisUlang()
    {
        if (const char *alasan = _alasanLewati())
            QSKIP(alasan);
        QFETCH(QByteArray, isi);
        QVERIFY(QDir().mkpath(_tmp->filePath(u"autostart"_s)));
        QVERIFY(tulisFile(_entri(), isi));
        // Some rows hold the right Exec line and still have to count as different, so terdaftar
        // cannot go by that line alone.
        QVERIFY(MulaiOtomatis::terdaftar() != MulaiOtomatis::perintah()); // counts as different
        QVERIFY(MulaiOtomatis::terapkan(true));
        QCOMPARE(bacaFile(_entri()), entri(_execProgram()));
    }

    void xdgPath_data()
    {
        QTest::addColumn<QString>("nilai"); // "(unset)" leaves the variable out
        QTest::addColumn<QString>("harapan");
        const QString bawaan = QDir::homePath() + u"/.config/autostart/lotwise.desktop"_s;
        QTest::newRow("diatur") << u"/tmp/cfg"_s << u"/tmp/cfg/autostart/lotwise.desktop"_s;
        QTest::newRow("kosong") << QString() << bawaan;
        QTest::newRow("relatif diabaikan") << u"cfg"_s << bawaan;
        QTest::newRow("tidak ada") << u"(unset)"_s << bawaan;
    }
    void xdgPath()
    {
        QFETCH(QString, nilai);
        QFETCH(QString, harapan);
        // Replaces the value set by init; path() has to look at the variable at the time of the
        // call. Empty, relative and unset all lead to the folder below the home directory.
        if (nilai == u"(unset)")
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", nilai.toUtf8());
        QCOMPARE(AutostartXdg::path(), harapan);
    }

    void xdgGagal()
    {
        if (const char *alasan = _alasanLewati())
            QSKIP(alasan);
        // The autostart folder would have to live inside a regular file.
        const QString bukanFolder = _tmp->filePath(u"berkas"_s);
        QVERIFY(tulisFile(bukanFolder, "x"));
        qputenv("XDG_CONFIG_HOME", bukanFolder.toUtf8());
        QVERIFY(!MulaiOtomatis::terapkan(true));
        QVERIFY(MulaiOtomatis::terapkan(false)); // and there is nothing to remove

        // An entry that cannot be removed (a folder with something in it).
        qputenv("XDG_CONFIG_HOME", _tmp->path().toUtf8());
        // A folder that is not empty now sits where the entry file belongs, so it can neither be
        // removed as a file nor be replaced by one.
        QVERIFY(QDir().mkpath(_entri() + u"/isi"_s));
        QVERIFY(!MulaiOtomatis::terapkan(false));
        QVERIFY(!MulaiOtomatis::terapkan(true));
    }

    // Switching on reads first and writes only if the stored command differs; switching off
    // removes without reading, even with no entry. A failed write is still logged but gives false,
    // and an exception while reading ends the run after "baca" and also gives false.
    void terapkan_data()
    {
        const QString p = MulaiOtomatis::perintah().value_or(QString());
        QTest::addColumn<bool>("nyala");
        QTest::addColumn<QString>("ada"); // empty: no entry
        QTest::addColumn<bool>("gagal");
        QTest::addColumn<bool>("lempar");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("hasil");
        QTest::newRow("nyala, belum ada")
            << true << QString() << false << false << QStringList{u"baca"_s, u"tulis "_s + p} << true;
        QTest::newRow("nyala, sudah sama") << true << p << false << false << QStringList{u"baca"_s} << true;
        QTest::newRow("nyala, program dipindah")
            << true << u"\"/lama/lotwise\""_s << false << false << QStringList{u"baca"_s, u"tulis "_s + p} << true;
        QTest::newRow("nyala, tulis gagal")
            << true << QString() << true << false << QStringList{u"baca"_s, u"tulis "_s + p} << false;
        QTest::newRow("nyala, melempar") << true << QString() << false << true << QStringList{u"baca"_s} << false;
        QTest::newRow("mati, belum ada") << false << QString() << false << false << QStringList{u"hapus"_s} << true;
        QTest::newRow("mati, ada") << false << p << false << false << QStringList{u"hapus"_s} << true;
        QTest::newRow("mati, hapus gagal") << false << p << true << false << QStringList{u"hapus"_s} << false;
    }
    void terapkan()
    {
        QFETCH(bool, nyala);
        QFETCH(QString, ada);
        QFETCH(bool, gagal);
        QFETCH(bool, lempar);
        QFETCH(QStringList, log);
        QFETCH(bool, hasil);
        // Without a command, p in the table would be empty and the row "nyala, sudah sama" would
        // turn into one with no entry.
        QVERIFY(MulaiOtomatis::perintah());
        AutostartPalsu palsu;
        if (!ada.isEmpty())
            palsu.nilai = ada;
        palsu.gagal = gagal;
        palsu.lempar = lempar;
        MulaiOtomatis::aturPenyimpan(&palsu);
        QCOMPARE(MulaiOtomatis::terapkan(nyala), hasil);
        QCOMPARE(palsu.log, log);
        // An exception from the store must not get out of terdaftar either; it reads as not
        // registered. The log is compared before this, so that this extra call cannot disturb it.
        if (lempar)
            QVERIFY(!MulaiOtomatis::terdaftar());
    }
};

// Creates a QCoreApplication, which applicationFilePath needs. The moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(MulaiOtomatisTest)
#include "mulai_otomatis_test.moc"
