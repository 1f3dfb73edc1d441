/*
 * Checks the stored settings, the background photo's copies, the start-at-login entry and the
 * remembered project per user. Each test row gets its own temporary folder, data folder, ini file
 * and fake autostart store from init(), so no row sees what another left behind. A typical test
 * seeds the ini file, drives an AppSettings object, then compares three things: the getters, the
 * number of changed signals, and the file as read back through a separate QSettings. The helpers
 * read whichever ini file was set last, so a test that swaps the store midway has its later checks
 * look at the new one.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "autostart_palsu.h"
#include "services/local_store.h"
#include "services/mulai_otomatis.h"
#include "services/preferensi.h"
#include "settings.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::AutostartPalsu;
using lotwise::uji::bacaFile;
using lotwise::uji::tulisFile;
using namespace Qt::StringLiterals;

namespace {

// The keys any accepted display change must write together. The photo path is left out because it
// is stored only while a photo is remembered, and set.mulai_otomatis because it is saved on its
// own.
const QStringList kKunciTampilan = {u"set.mode"_s,         u"set.aksen"_s, u"set.skala"_s,
                                    u"set.skala.ponsel"_s, u"set.font"_s,  u"set.latar"_s};

// An optional text for comparisons: "(tidak ada)" when absent.
QString teks(const std::optional<QString> &t)
{
    return t.value_or(u"(tidak ada)"_s);
}

// Lets one table drive getters of different types by name. The mode is cast to int so that it
// compares with the plain numbers in the rows.
QVariant properti(const AppSettings &s, const QString &nama)
{
    if (nama == u"mode")
        return static_cast<int>(s.mode());
    if (nama == u"aksen")
        return s.aksen();
    if (nama == u"skala")
        return s.skala();
    if (nama == u"skalaPonsel")
        return s.skalaPonsel();
    if (nama == u"font")
        return s.font();
    if (nama == u"latar")
        return s.latar();
    if (nama == u"buka")
        return s.bukaSaatMulai();
    // A misspelt name in a data row ends the run here instead of comparing against some default;
    // qFatal does not return, so no value is needed after it.
    qFatal("properti tidak dikenal");
}

} // namespace

// Qt Test uses one object of this class for the whole run, so the members outlive a row and init()
// has to renew them.
class SettingsTest : public QObject {
    Q_OBJECT

private:
    // Owns the ini files and the photos a test "picks"; deleting it removes them from disk.
    std::unique_ptr<QTemporaryDir> _tmp;
    // The folder where the settings put their photo copies, kept apart from _tmp so that a picked
    // file and its copy can be told apart.
    std::unique_ptr<uji::FolderDataUji> _data;
    // Stands in for the system's autostart entry: nilai holds the entry and log the operations in
    // order.
    AutostartPalsu _autostart;
    // Path of the store in use now; _tersimpan() and _kunciTersimpan() read this file.
    QString _ini;
    // Goes up for the whole run and is not reset by init(), so each store gets a path not used
    // before and nothing held in memory for an earlier path can show up in it.
    int _nomorIni = 0;

    // Starts a fresh store file holding these [General] lines, exactly as an ini file keeps them.
    void _isiStore(const QByteArray &baris)
    {
        // In a run that starts with bawaan(), init() creates prefs-1.ini and the test's own two
        // calls create prefs-2.ini and prefs-3.ini.
        _ini = _tmp->filePath(u"prefs-%1.ini"_s.arg(++_nomorIni));
        QVERIFY(tulisFile(_ini, "[General]\n" + baris));
        // Switched over only after the file is complete, so the first read through the new store
        // already finds the seeded lines.
        aturPreferensiUji(_ini);
    }
    // What the store file holds, read back by a store of its own.
    QVariant _tersimpan(const QString &kunci) const { return QSettings(_ini, QSettings::IniFormat).value(kunci); }
    // QSettings returns keys of [General] without a group prefix, so they compare directly with
    // names such as set.aksen.
    QStringList _kunciTersimpan() const { return QSettings(_ini, QSettings::IniFormat).allKeys(); }

    // Creates a file to pick, outside the data folder, and returns its path. The bytes are not a
    // real image; the tests compare them only to prove which file was copied.
    QString _foto(const QString &nama, const QByteArray &isi = "gambar")
    {
        const QString path = _tmp->filePath(nama);
        // Names may carry a folder, as in "folder.baru/foto", which has to exist before the file
        // can be written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QVERIFY expands to a bare return and cannot be used in a function that returns a value,
        // hence qFatal.
        if (!tulisFile(path, isi))
            qFatal("foto uji tidak dapat dibuat");
        return path;
    }
    // Returns bare file names, not paths, so callers compare them with QFileInfo::fileName().
    // Other files in the data folder do not match the pattern.
    QStringList _salinanDiData() const { return QDir(_data->path()).entryList({u"latar_*"_s}, QDir::Files); }
    // Every display key in the store agrees with the settings.
    void _cocokDenganStore(const AppSettings &s)
    {
        // The fallback is a value no display setting takes, so a missing or unreadable key fails
        // the comparison instead of matching a default such as 0.
        const auto bulat = [&](const QString &k) { return bacaBulat(_tersimpan(k)).value_or(-999); };
        const auto real = [&](const QString &k) { return bacaReal(_tersimpan(k)).value_or(-999.0); };
        QCOMPARE(bulat(u"set.mode"_s), static_cast<qint64>(s.mode()));
        QCOMPARE(bulat(u"set.aksen"_s), qint64(s.aksen()));
        // QCOMPARE on doubles allows a tiny relative difference, so a scale may pass through its
        // text form in the file.
        QCOMPARE(real(u"set.skala"_s), s.skala());
        QCOMPARE(real(u"set.skala.ponsel"_s), s.skalaPonsel());
        QCOMPARE(bulat(u"set.font"_s), qint64(s.font()));
        QCOMPARE(bulat(u"set.latar"_s), qint64(s.latar()));
        // The path key must exist exactly when a photo is remembered, whichever background is
        // selected: with a photo kept and background 3 chosen, the key is still there.
        if (s.fotoLatar())
            QCOMPARE(_tersimpan(u"set.latar.foto"_s).toString(), *s.fotoLatar());
        else
            QVERIFY(!_tersimpan(u"set.latar.foto"_s).isValid());
    }
    // The look is at its defaults, as a first start and reset() leave it.
    void _tampilanBawaan(const AppSettings &s)
    {
        QCOMPARE(s.mode(), ModeTema::Sistem);
        QCOMPARE(s.aksen(), 0);
        QCOMPARE(s.skala(), 1.0);
        QCOMPARE(s.skalaPonsel(), 0.8);
        QCOMPARE(s.font(), 0);
        QCOMPARE(s.latar(), 6);
        // Asks whether the photo is in use, not whether one is remembered, because reset() keeps
        // the photo while going back to background 6.
        QVERIFY(!s.pakaiFoto());
    }

private slots:
    void init()
    {
        // Comes first because _isiStore() writes its file into this folder.
        _tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(_tmp->isValid());
        _data = std::make_unique<uji::FolderDataUji>();
        _isiStore({});
        // Drops the log and the entry left by the previous row; tests compare the whole log, so
        // leftovers would break them.
        _autostart = AutostartPalsu();
        MulaiOtomatis::aturPenyimpan(&_autostart);
    }
    void cleanup()
    {
        // The hooks are released before the folders are deleted, so the application is not left
        // pointing at a store file that is gone. Qt Test calls cleanup() after a failed row too.
        MulaiOtomatis::aturPenyimpan(nullptr);
        aturPreferensiUji(QString());
        _data.reset();
        _tmp.reset();
    }

    void bawaan()
    {
        // A value other than the default makes a read in the constructor visible: the accent would
        // be 3 instead of 0.
        _isiStore("set.aksen=3\n");
        AppSettings s; // the constructor does not read the store
        QCOMPARE(s.aksen(), 0);
        // Swapped after the object was built, so load() must use the store that is current when it
        // is called; reading the earlier file would give accent 3.
        _isiStore({});
        QSignalSpy spy(&s, &AppSettings::changed);
        s.load();
        QCOMPARE(spy.count(), 0);
        _tampilanBawaan(s);
        QVERIFY(!s.fotoLatar());
        QVERIFY(s.bukaSaatMulai());
        QVERIFY(_autostart.log.isEmpty()); // reading applies nothing
        // Reading an empty store must not write the defaults into it either.
        QVERIFY(_kunciTersimpan().isEmpty());
    }

    void load_data()
    {
        // Each row is one ini line, the property it affects and the value expected after load().
        // Whole numbers out of range move to the nearest bound, while unreadable values fall back
        // to the default.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QVariant>("harapan");
        QTest::newRow("aksen di atas") << "set.aksen=12"_ba << u"aksen"_s << QVariant(7);
        QTest::newRow("aksen negatif") << "set.aksen=-3"_ba << u"aksen"_s << QVariant(0);
        QTest::newRow("aksen sebagai real") << "set.aksen=4.0"_ba << u"aksen"_s << QVariant(4);
        // A fraction is unreadable for a whole-number setting: 2.5 gives the default 0, not 2 or
        // 3, whereas 4.0 in the row above counts as 4.
        QTest::newRow("aksen pecahan") << "set.aksen=2.5"_ba << u"aksen"_s << QVariant(0);
        QTest::newRow("aksen bukan angka") << "set.aksen=abc"_ba << u"aksen"_s << QVariant(0);
        // Too large for 64 bits, so it counts as unreadable and gives 0, unlike 12, which is
        // readable and is limited to 7.
        QTest::newRow("aksen raksasa") << "set.aksen=99999999999999999999"_ba << u"aksen"_s << QVariant(0);
        QTest::newRow("font di atas") << "set.font=5"_ba << u"font"_s << QVariant(2);
        // Modes run from 0 to 2, so 9 becomes 2 and -1 becomes 0.
        QTest::newRow("mode 9 gelap") << "set.mode=9"_ba << u"mode"_s << QVariant(2);
        QTest::newRow("mode terang") << "set.mode=1"_ba << u"mode"_s << QVariant(1);
        QTest::newRow("mode negatif") << "set.mode=-1"_ba << u"mode"_s << QVariant(0);
        // Scales have no upper bound here. Zero, negative and NaN give the default instead, which
        // is 1.0 for the normal scale and 0.8 for the phone scale.
        QTest::newRow("skala tanpa batas") << "set.skala=3.5"_ba << u"skala"_s << QVariant(3.5);
        QTest::newRow("skala nol") << "set.skala=0"_ba << u"skala"_s << QVariant(1.0);
        QTest::newRow("skala nan") << "set.skala=nan"_ba << u"skala"_s << QVariant(1.0);
        QTest::newRow("skala ponsel") << "set.skala.ponsel=0.9"_ba << u"skalaPonsel"_s << QVariant(0.9);
        QTest::newRow("skala ponsel negatif") << "set.skala.ponsel=-2"_ba << u"skalaPonsel"_s << QVariant(0.8);
        QTest::newRow("latar tema") << "set.latar=3"_ba << u"latar"_s << QVariant(3);
        // Background 7 is the photo. Without one, both 7 and anything above it end at the default
        // 6, while -1 still goes to 0.
        QTest::newRow("latar 7 tanpa foto") << "set.latar=7"_ba << u"latar"_s << QVariant(6);
        QTest::newRow("latar di atas tanpa foto") << "set.latar=99"_ba << u"latar"_s << QVariant(6);
        QTest::newRow("latar negatif") << "set.latar=-1"_ba << u"latar"_s << QVariant(0);
        QTest::newRow("mulai false") << "set.mulai_otomatis=false"_ba << u"buka"_s << QVariant(false);
        QTest::newRow("mulai 0") << "set.mulai_otomatis=0"_ba << u"buka"_s << QVariant(false);
        QTest::newRow("mulai true") << "set.mulai_otomatis=true"_ba << u"buka"_s << QVariant(true);
        // An unreadable choice counts as on, the same as a missing key; only a readable off value
        // such as false or 0 turns it off.
        QTest::newRow("mulai tak terbaca") << "set.mulai_otomatis=ya"_ba << u"buka"_s << QVariant(true);
    }
    void load()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, nama);
        QFETCH(QVariant, harapan);
        // The rows hold the line without its end, which is added here.
        _isiStore(ini + '\n');
        AppSettings s;
        s.load();
        QCOMPARE(properti(s, nama), harapan);
    }

    void loadFoto_data()
    {
        QTest::addColumn<bool>("fileAda");
        QTest::newRow("foto ada") << true;
        QTest::newRow("foto hilang") << false;
    }
    void loadFoto()
    {
        QFETCH(bool, fileAda);
        // Shaped like the copies setFotoLatar() makes: latar_, a millisecond time and the
        // extension, inside the data folder.
        const QString foto = QDir(_data->path()).filePath(u"latar_1700000000000.jpg"_s);
        if (fileAda)
            QVERIFY(tulisFile(foto, "x"));
        // Both rows store the same two keys; only the file on disk differs. With the file,
        // background 7 stands; without it, load() ends at 6 and forgets the path in memory.
        _isiStore("set.latar=7\nset.latar.foto=" + foto.toUtf8() + '\n');
        AppSettings s;
        s.load();
        QCOMPARE(s.pakaiFoto(), fileAda);
        QCOMPARE(s.latar(), fileAda ? 7 : 6);
        QCOMPARE(teks(s.fotoLatar()), fileAda ? foto : teks(std::nullopt));
        // Reading changes nothing in the store; the next save drops the forgotten path.
        QCOMPARE(_tersimpan(u"set.latar.foto"_s).toString(), foto);
        s.setAksen(1);
        QCOMPARE(_tersimpan(u"set.latar.foto"_s).isValid(), fileAda);
    }

    void setter_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QVariant>("nilai");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QVariant>("harapan");
        QTest::addColumn<int>("notifikasi");
        QTest::newRow("mode gelap") << u"setMode"_s << QVariant(2) << u"mode"_s << QVariant(2) << 1;
        // Setters limit values as load() does, so mode 7 is stored as 2.
        QTest::newRow("mode di luar") << u"setMode"_s << QVariant(7) << u"mode"_s << QVariant(2) << 1;
        QTest::newRow("aksen") << u"setAksen"_s << QVariant(3) << u"aksen"_s << QVariant(3) << 1;
        QTest::newRow("aksen di atas") << u"setAksen"_s << QVariant(12) << u"aksen"_s << QVariant(7) << 1;
        // The result equals the default 0, yet one signal is expected: an accepted call notifies
        // even when the value stays the same.
        QTest::newRow("aksen negatif") << u"setAksen"_s << QVariant(-1) << u"aksen"_s << QVariant(0) << 1;
        QTest::newRow("skala") << u"setSkala"_s << QVariant(1.25) << u"skala"_s << QVariant(1.25) << 1;
        QTest::newRow("skala besar") << u"setSkala"_s << QVariant(3.5) << u"skala"_s << QVariant(3.5) << 1;
        // Differs from load(): an unusable scale leaves the current one in place, with no signal
        // and no write.
        QTest::newRow("skala nol diabaikan") << u"setSkala"_s << QVariant(0.0) << u"skala"_s << QVariant(1.0) << 0;
        QTest::newRow("skala nan diabaikan")
            << u"setSkala"_s << QVariant(std::numeric_limits<double>::quiet_NaN()) << u"skala"_s << QVariant(1.0) << 0;
        QTest::newRow("skala ponsel") << u"setSkalaPonsel"_s << QVariant(0.9) << u"skalaPonsel"_s << QVariant(0.9) << 1;
        QTest::newRow("font") << u"setFont"_s << QVariant(2) << u"font"_s << QVariant(2) << 1;
        QTest::newRow("font di atas") << u"setFont"_s << QVariant(9) << u"font"_s << QVariant(2) << 1;
        QTest::newRow("latar") << u"setLatar"_s << QVariant(2) << u"latar"_s << QVariant(2) << 1;
        QTest::newRow("latar 7 tanpa foto") << u"setLatar"_s << QVariant(7) << u"latar"_s << QVariant(6) << 1;
        QTest::newRow("latar negatif") << u"setLatar"_s << QVariant(-4) << u"latar"_s << QVariant(0) << 1;
    }
    void setter()
    {
        QFETCH(QString, setter);
        QFETCH(QVariant, nilai);
        QFETCH(QString, nama);
        QFETCH(QVariant, harapan);
        QFETCH(int, notifikasi);
        AppSettings s;
        QSignalSpy spy(&s, &AppSettings::changed);
        if (setter == u"setMode")
            s.setMode(static_cast<ModeTema>(nilai.toInt()));
        else if (setter == u"setAksen")
            s.setAksen(nilai.toInt());
        else if (setter == u"setSkala")
            s.setSkala(nilai.toDouble());
        else if (setter == u"setSkalaPonsel")
            s.setSkalaPonsel(nilai.toDouble());
        else if (setter == u"setFont")
            s.setFont(nilai.toInt());
        else if (setter == u"setLatar")
            s.setLatar(nilai.toInt());
        QCOMPARE(properti(s, nama), harapan);
        QCOMPARE(spy.count(), notifikasi);
        // The store was empty after init(), so any key here would mean that the ignored value
        // caused a save. The checks below expect a full save and do not apply.
        if (notifikasi == 0) {
            QVERIFY(_kunciTersimpan().isEmpty());
            return;
        }
        // Every display key is written, the start-with-Windows choice is not.
        QStringList kunci = _kunciTersimpan();
        // Both lists are sorted because allKeys() does not follow the order of kKunciTampilan.
        // Equality also shows that no photo path was written.
        kunci.sort();
        QStringList harapanKunci = kKunciTampilan;
        harapanKunci.sort();
        QCOMPARE(kunci, harapanKunci);
        _cocokDenganStore(s);
        // A second object reads the store as the next start would, proving that the saved form
        // loads back to the same value.
        AppSettings dibaca;
        dibaca.load();
        QCOMPARE(properti(dibaca, nama), harapan);
    }

    void setLatarFotoTanpaFotoTetap()
    {
        AppSettings s;
        // Background 3 instead of the default 6 tells "keeps the current choice" apart from "falls
        // back to the default"; in setter() both would give 6.
        s.setLatar(3);
        _isiStore({}); // an empty store: the next change must write every key again
        QSignalSpy spy(&s, &AppSettings::changed);
        s.setLatar(7);
        QCOMPARE(s.latar(), 3);
        // The refused photo still counts as a change: one signal and a complete save.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(_kunciTersimpan().size(), kKunciTampilan.size());
        _cocokDenganStore(s);
    }

    void setFotoLatar_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("akhiran");
        // The copy's extension is the last one of the picked name, in lower case: Liburan.JPG
        // gives .jpg and a.b.jpeg gives .jpeg.
        QTest::newRow("huruf besar") << u"Liburan.JPG"_s << u".jpg"_s;
        QTest::newRow("jpeg") << u"a.b.jpeg"_s << u".jpeg"_s;
        // The dot belongs to the folder, so taking everything after the last dot of the whole path
        // would wrongly yield an extension with a slash in it.
        QTest::newRow("titik di folder") << u"folder.baru/foto"_s << QString();
        QTest::newRow("tanpa ekstensi") << u"foto"_s << QString();
    }
    void setFotoLatar()
    {
        QFETCH(QString, nama);
        QFETCH(QString, akhiran);
        const QString sumber = _foto(nama, "isi foto");
        AppSettings s;
        // Starts from another background to show that picking a photo also selects 7.
        s.setLatar(2);
        QSignalSpy spy(&s, &AppSettings::changed);
        // The two clock readings enclose the call, so the time in the copy's name must lie between
        // them.
        const qint64 sebelum = QDateTime::currentMSecsSinceEpoch();
        s.setFotoLatar(sumber);
        const qint64 sesudah = QDateTime::currentMSecsSinceEpoch();

        QCOMPARE(spy.count(), 1);
        QVERIFY(s.pakaiFoto());
        QCOMPARE(s.latar(), 7);
        QVERIFY(s.fotoLatar());
        const QFileInfo salinan(*s.fotoLatar());
        QCOMPARE(salinan.absolutePath(), QFileInfo(_data->path()).absoluteFilePath());
        // Anchored at both ends and with the extension's dot escaped, so extra text around the
        // digits fails. The captured digits are the time.
        const QRegularExpressionMatch m =
            QRegularExpression(u"^latar_(\\d+)"_s + QRegularExpression::escape(akhiran) + u"$"_s)
                .match(salinan.fileName());
        QVERIFY2(m.hasMatch(), qPrintable(salinan.fileName()));
        const qint64 ms = m.captured(1).toLongLong();
        // Both bounds are inclusive because the whole call can finish within one millisecond.
        QVERIFY(ms >= sebelum && ms <= sesudah);
        QCOMPARE(bacaFile(salinan.filePath()), "isi foto"_ba);
        QCOMPARE(bacaFile(sumber), "isi foto"_ba); // the picked file stays
        _cocokDenganStore(s);
    }

    void gantiFotoMenghapusSalinanLama()
    {
        AppSettings s;
        s.setFotoLatar(_foto(u"satu.png"_s, "1"));
        const QString lama = *s.fotoLatar();
        s.setFotoLatar(_foto(u"dua.png"_s, "2")); // may fall within the same millisecond
        QVERIFY(*s.fotoLatar() != lama);
        QVERIFY(!QFile::exists(lama));
        // Exactly one copy may remain. If both calls fall in the same millisecond, the time alone
        // would give both .png copies one name, so the second must still get a different one.
        QCOMPARE(_salinanDiData(), QStringList{QFileInfo(*s.fotoLatar()).fileName()});
        QCOMPARE(bacaFile(*s.fotoLatar()), "2"_ba);
        _cocokDenganStore(s);
    }

    void fotoHanyaMenghapusSalinanSendiri()
    {
        // A copy left by a run that ended before saving, an unrelated file in the data folder,
        // and a stored path outside the data folder (a file the application does not own).
        const QString yatim = QDir(_data->path()).filePath(u"latar_1.jpg"_s);
        const QString cache = QDir(_data->path()).filePath(u"cache_x.json"_s);
        // Named like a copy but lying in another folder, so the name pattern alone must not decide
        // what gets deleted.
        const QString luar = _foto(u"lain/latar_2.jpg"_s);
        QVERIFY(tulisFile(yatim, "y"));
        QVERIFY(tulisFile(cache, "{}"));
        _isiStore("set.latar=7\nset.latar.foto=" + luar.toUtf8() + '\n');
        AppSettings s;
        s.load();
        QVERIFY(s.pakaiFoto());

        // Replacing the photo also sweeps the leftover latar_1.jpg, while the previous photo
        // outside the data folder stays on disk.
        s.setFotoLatar(_foto(u"baru.bmp"_s));
        QCOMPARE(_salinanDiData(), QStringList{QFileInfo(*s.fotoLatar()).fileName()});
        QVERIFY(QFile::exists(cache));
        QVERIFY(QFile::exists(luar));

        s.hapusFotoLatar();
        QVERIFY(_salinanDiData().isEmpty());
        QVERIFY(QFile::exists(cache));
    }

    void salinanDariFileBacaSajaBisaDiganti()
    {
        const QString sumber = _foto(u"terkunci.jpg"_s);
        // Copying a file can carry its read-only permission over, and Windows refuses to delete a
        // read-only file, so the copy has to be made writable or it could not be replaced later.
        QVERIFY(QFile::setPermissions(sumber, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        AppSettings s;
        s.setFotoLatar(sumber);
        QVERIFY(QFileInfo(*s.fotoLatar()).permissions() & QFileDevice::WriteOwner);
    }

    void fotoGagalTidakMengubahApaPun_data()
    {
        QTest::addColumn<QString>("kasus");
        QTest::newRow("sumber hilang") << u"hilang"_s;
        QTest::newRow("sumber folder") << u"folder"_s;
        QTest::newRow("folder data tak bisa dibuat") << u"data"_s;
        QTest::newRow("terlalu besar") << u"besar"_s;
    }
    void fotoGagalTidakMengubahApaPun()
    {
        QFETCH(QString, kasus);
        AppSettings s;
        // Keeps a photo but selects background 4, so a failed pick that switches to 7, drops the
        // old copy or saves anything would be noticed below.
        s.setFotoLatar(_foto(u"lama.jpg"_s, "lama"));
        s.setLatar(4);
        const QString lama = *s.fotoLatar();
        const QByteArray storeSebelum = bacaFile(_ini);

        QString sumber = _tmp->filePath(u"tidak-ada.jpg"_s);
        if (kasus == u"folder") {
            sumber = _tmp->filePath(u"sebuah.jpg"_s);
            // The path exists and ends in .jpg but is a folder, so checking existence alone would
            // not reject it.
            QVERIFY(QDir().mkpath(sumber));
        } else if (kasus == u"data") {
            // The data folder would have to live inside a regular file.
            sumber = _foto(u"baru.jpg"_s);
            aturDirektoriDataUji(_foto(u"bukan-folder"_s) + u"/data"_s);
        } else if (kasus == u"besar") {
            sumber = _foto(u"besar.jpg"_s);
            // One byte over the limit, made by resizing, so the test need not produce the content
            // itself.
            QVERIFY(QFile::resize(sumber, kBatasUkuranFotoLatar + 1));
        }

        QSignalSpy spy(&s, &AppSettings::changed);
        try {
            s.setFotoLatar(sumber);
            // Reached only when nothing was thrown. Only the size case has its text checked; the
            // other three share the cause GagalSalin.
            QFAIL("tidak ada kegagalan");
        } catch (const FotoLatarGagal &e) {
            if (kasus == u"besar") {
                QCOMPARE(e.sebab, FotoLatarGagal::Sebab::TerlaluBesar);
                QCOMPARE(e.message, u"Foto terlalu besar (maks 15 MB)."_s);
            } else {
                QCOMPARE(e.sebab, FotoLatarGagal::Sebab::GagalSalin);
            }
        }
        // Points back to the usual data folder after the "data" case; the other cases set the
        // folder they already had.
        aturDirektoriDataUji(_data->path());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(teks(s.fotoLatar()), lama);
        QCOMPARE(s.latar(), 4);
        QCOMPARE(bacaFile(lama), "lama"_ba);
        // Also proves that no partly written copy was left beside the old one.
        QCOMPARE(_salinanDiData(), QStringList{QFileInfo(lama).fileName()});
        QCOMPARE(bacaFile(_ini), storeSebelum);
    }

    void fotoTepatBatasDiterima()
    {
        const QString sumber = _foto(u"pas.png"_s);
        // Exactly at the limit is accepted; together with the "besar" case, one byte more, this
        // fixes the bound as inclusive.
        QVERIFY(QFile::resize(sumber, kBatasUkuranFotoLatar));
        AppSettings s;
        s.setFotoLatar(sumber);
        QVERIFY(s.pakaiFoto());
        QCOMPARE(QFileInfo(*s.fotoLatar()).size(), kBatasUkuranFotoLatar);
    }

    void hapusFotoLatar_data()
    {
        QTest::addColumn<int>("latar");
        QTest::addColumn<int>("harapan");
        // Deleting the photo while it is shown moves the background from 7 to 6; with another
        // background selected, only the photo goes and 3 stays.
        QTest::newRow("foto terpilih") << 7 << 6;
        QTest::newRow("tema lain terpilih") << 3 << 3;
    }
    void hapusFotoLatar()
    {
        QFETCH(int, latar);
        QFETCH(int, harapan);
        AppSettings s;
        s.setFotoLatar(_foto(u"a.jpg"_s));
        s.setLatar(latar);
        const QString salinan = *s.fotoLatar();
        QSignalSpy spy(&s, &AppSettings::changed);
        s.hapusFotoLatar();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s.latar(), harapan);
        QVERIFY(!s.fotoLatar());
        QVERIFY(!QFile::exists(salinan));
        QVERIFY(!_tersimpan(u"set.latar.foto"_s).isValid());
        _cocokDenganStore(s);
    }

    void resetMenyimpanFotoDanMulaiOtomatis()
    {
        // Every display value is moved off its default first, so a field that reset() misses shows
        // up in _tampilanBawaan().
        AppSettings s;
        s.setMode(ModeTema::Gelap);
        s.setAksen(5);
        s.setSkala(1.4);
        s.setSkalaPonsel(1.1);
        s.setFont(1);
        s.setFotoLatar(_foto(u"f.webp"_s));
        s.setBukaSaatMulai(false);
        const QString foto = *s.fotoLatar();

        QSignalSpy spy(&s, &AppSettings::changed);
        s.reset();
        // The whole reset is announced once, not once per field.
        QCOMPARE(spy.count(), 1);
        _tampilanBawaan(s);
        QCOMPARE(teks(s.fotoLatar()), foto);
        QVERIFY(QFile::exists(foto));
        QVERIFY(!s.bukaSaatMulai());
        QCOMPARE(_tersimpan(u"set.mulai_otomatis"_s).toString(), u"false"_s);
        _cocokDenganStore(s);

        s.setLatar(7); // the kept photo comes back without picking it again
        QVERIFY(s.pakaiFoto());
    }

    void setBukaSaatMulai_data()
    {
        QTest::addColumn<bool>("buka");
        QTest::addColumn<QStringList>("log");
        // Turning on reads the entry first and writes because it does not hold the command yet;
        // turning off deletes without reading.
        QTest::newRow("nyala") << true
                               << QStringList{u"baca"_s, u"tulis "_s + MulaiOtomatis::perintah().value_or(QString())};
        QTest::newRow("mati") << false << QStringList{u"hapus"_s};
    }
    void setBukaSaatMulai()
    {
        QFETCH(bool, buka);
        QFETCH(QStringList, log);
        // Without a command the "nyala" row would expect a meaningless write, so its presence is
        // checked first.
        QVERIFY(MulaiOtomatis::perintah());
        AppSettings s;
        QStringList logSaatNotifikasi;
        // Copies the log at the moment of the signal; comparing that copy, not only the final log,
        // is what proves the order.
        connect(&s, &AppSettings::changed, this, [&] { logSaatNotifikasi = _autostart.log; });
        QSignalSpy spy(&s, &AppSettings::changed);
        s.setBukaSaatMulai(buka);
        QCOMPARE(s.bukaSaatMulai(), buka);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(logSaatNotifikasi, log); // applied before the observers hear of it
        QCOMPARE(_autostart.log, log);
        // The counterpart of setter(): this choice writes its own key and no display key.
        QCOMPARE(_kunciTersimpan(), QStringList{u"set.mulai_otomatis"_s});
        QCOMPARE(bacaBenar(_tersimpan(u"set.mulai_otomatis"_s)).value_or(!buka), buka);
    }

    void terapkanMulaiOtomatis_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("terdaftar");
        QTest::newRow("kunci tidak ada") << QByteArray() << true;
        QTest::newRow("nyala") << "set.mulai_otomatis=true\n"_ba << true;
        QTest::newRow("mati") << "set.mulai_otomatis=false\n"_ba << false;
    }
    void terapkanMulaiOtomatis()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, terdaftar);
        // An entry with a different command, so "on" has to rewrite it and "off" has to remove it;
        // an empty start would not show the removal.
        _autostart.nilai = u"\"/lama/lotwise\""_s;
        _isiStore(ini);
        AppSettings s;
        s.load();
        QVERIFY(_autostart.log.isEmpty());
        s.terapkanMulaiOtomatis();
        QCOMPARE(teks(_autostart.nilai), teks(terdaftar ? MulaiOtomatis::perintah() : std::nullopt));
        s.terapkanMulaiOtomatis(); // a second time leaves an agreeing entry alone
        // After two calls there is one write when on, because the second finds the entry already
        // right, and none when off.
        QCOMPARE(_autostart.log.filter(u"tulis"_s).size(), terdaftar ? 1 : 0);
    }

    void proyekPilihan()
    {
        QVERIFY(!ProyekPilihan::baca(u"kv01"_s, u"budi"_s));
        ProyekPilihan::simpan(u"kv01"_s, u"budi"_s, u"12"_s);
        QCOMPARE(teks(ProyekPilihan::baca(u"kv01"_s, u"budi"_s)), u"12"_s);
        QCOMPARE(_tersimpan(u"beranda.proyek.kv01.budi"_s).toString(), u"12"_s);
        ProyekPilihan::simpan(u"kv01"_s, u"budi"_s, u"15"_s);
        QCOMPARE(teks(ProyekPilihan::baca(u"kv01"_s, u"budi"_s)), u"15"_s);
    }

    void proyekPilihanTerpisah_data()
    {
        QTest::addColumn<QString>("kode1");
        QTest::addColumn<QString>("nama1");
        QTest::addColumn<QString>("kode2");
        QTest::addColumn<QString>("nama2");
        QTest::newRow("pengguna lain") << u"kv01"_s << u"budi"_s << u"kv01"_s << u"sari"_s;
        QTest::newRow("perusahaan lain") << u"kv01"_s << u"budi"_s << u"kv02"_s << u"budi"_s;
        QTest::newRow("kode tidak dibesarkan") << u"kv01"_s << u"budi"_s << u"KV01"_s << u"budi"_s;
        // Joined by bare dots, both pairs would become a.b.c and share one remembered project. The
        // slash rows guard against the same mix-up with a character that QSettings uses to
        // separate groups.
        QTest::newRow("titik berpindah") << u"a.b"_s << u"c"_s << u"a"_s << u"b.c"_s;
        QTest::newRow("garis miring") << u"a/b"_s << u"c"_s << u"a"_s << u"b/c"_s;
        QTest::newRow("garis miring terbalik") << u"a"_s << u"b\\c"_s << u"a"_s << u"b/c"_s;
        // The percent sign has to be escaped as well: a.b is stored as a%2Eb, so a code that
        // already reads a%2Eb must become a%252Eb to stay distinct.
        QTest::newRow("persen") << u"a%2Eb"_s << u"c"_s << u"a.b"_s << u"c"_s;
    }
    void proyekPilihanTerpisah()
    {
        QFETCH(QString, kode1);
        QFETCH(QString, nama1);
        QFETCH(QString, kode2);
        QFETCH(QString, nama2);
        QVERIFY(ProyekPilihan::_kunci(kode1, nama1) != ProyekPilihan::_kunci(kode2, nama2));
        ProyekPilihan::simpan(kode1, nama1, u"1"_s);
        // Read before the second pair is saved, since a shared key would already return "1" here.
        QVERIFY(!ProyekPilihan::baca(kode2, nama2));
        ProyekPilihan::simpan(kode2, nama2, u"2"_s);
        QCOMPARE(teks(ProyekPilihan::baca(kode1, nama1)), u"1"_s);
        QCOMPARE(teks(ProyekPilihan::baca(kode2, nama2)), u"2"_s);
    }

    void kunciProyek()
    {
        // Dots are escaped in the company code but left in the user name. With none left in the
        // code, the first dot after the prefix always ends it, so the name may contain more.
        // Letter case is kept.
        QCOMPARE(ProyekPilihan::_kunci(u"Kv01"_s, u"budi.santoso"_s), u"beranda.proyek.Kv01.budi.santoso"_s);
        QCOMPARE(ProyekPilihan::_kunci(u"a.b"_s, u"c/d%"_s), u"beranda.proyek.a%2Eb.c%2Fd%25"_s);
    }
};

// Runs with a QCoreApplication and no GUI, so what is tested here must work without windows or a
// display.
QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
