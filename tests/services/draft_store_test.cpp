/*
 * Exercises DraftStore, which keeps unsent sale inputs as JSON in drafts.json, grouped by owner
 * under a "company|username" key. A test that touches the file first makes a FolderDataUji, then
 * builds a store, runs its coroutines to the end with uji::tunggu, and checks both what list()
 * returns and what the file holds. The folder has to come first, because it decides where the
 * store reads and writes. The revision counter and the pending notice are static in DraftStore, so
 * they outlive a single store and a single test; checks on the counter therefore start from a
 * value read beforehand.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <QCoroTask>
#include <QCoroTimer>

#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "models/baris.h"
#include "services/auth_service.h"
#include "services/draft_store.h"
#include "services/local_store.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::bacaFile;
using lotwise::uji::tulisFile;
using namespace Qt::StringLiterals;
namespace bj = boost::json;

namespace {

// Sets the two fields that form the owner key in the file: sesi("KRS", "budi") owns the entry
// "KRS|budi".
UserSession sesi(const QString &company, const QString &user)
{
    UserSession s;
    s.company = company;
    s.username = user;
    return s;
}

// The id becomes the key of the draft in the file. Without hp the input holds nothing worth
// storing, so a test can start from masukan("a") and let one added field decide the outcome. The
// date is fixed so that results do not depend on the day of the run.
PenjualanInput masukan(const QString &id, const QString &hp = QString())
{
    PenjualanInput in(QDate(2026, 12, 1), id);
    in.hp.setTeks(hp);
    return in;
}

// Keeps the order of the list, so comparing the result also checks how list() sorts. Tests where
// two drafts may have nearly equal times sort the ids before comparing.
QStringList idDari(const QList<Draf> &l)
{
    QStringList ids;
    for (const Draf &d : l)
        ids << d.id;
    return ids;
}

QString pathDraf(const uji::FolderDataUji &f)
{
    return QDir(f.path()).filePath(u"drafts.json"_s);
}

// A file that does not parse to an object comes back as an empty object, so a test sees missing
// keys rather than a parse error. The bytes are a temporary that ends with this statement, which
// is why reading, parsing and unwrapping stay in one expression.
bj::object isiFile(const uji::FolderDataUji &f)
{
    return json::uraiObjek(json::sv(bacaFile(pathDraf(f)))).value_or(bj::object());
}

// A Boost.JSON object iterates in insertion order, which for a parsed file is the order of the
// text. Comparing this list therefore checks the order of entries in the file as well as their
// presence.
QStringList kunci(const bj::object &o)
{
    QStringList l;
    for (const auto &e : o)
        l << QString::fromUtf8(e.key().data(), static_cast<qsizetype>(e.key().size()));
    return l;
}

// Returns a reference into `o`. When `o` is a temporary such as isiFile(folder), use the result
// within the same statement or copy it into a bj::object, as simpanUlang does. A missing key
// throws from at().
const bj::object &objek(const bj::object &o, std::string_view k)
{
    return o.at(k).as_object();
}

// The failure message of a task, or "" when it succeeded.
template <typename T> QCoro::Task<QString> galatDari(QCoro::Task<T> task)
{
    try {
        // Awaiting the task rethrows the exception its coroutine ended with, which is what the
        // handlers below turn into text.
        co_await std::move(task);
    } catch (const DraftException &e) {
        co_return e.message;
    } catch (const std::exception &e) {
        // The prefix makes an exception of another type differ from the expected message, so the
        // comparison fails and still shows what was thrown.
        co_return u"bukan DraftException: "_s + QString::fromUtf8(e.what());
    }
    co_return QString();
}

// While it lives, this process cannot write a regular file beyond `batas` bytes (root ignores
// folder permissions, but not this limit).
class BatasUkuranFile {
public:
    explicit BatasUkuranFile(rlim_t batas)
    {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write
        // fails with an error instead, which is the case the tests need. The signal stays ignored
        // after lepas().
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_lama);
        rlimit baru = _lama;
        // Only the soft limit changes. The hard limit keeps its old value, so a process without
        // privileges may raise the soft limit again in lepas().
        baru.rlim_cur = batas;
        _aktif = setrlimit(RLIMIT_FSIZE, &baru) == 0;
    }
    ~BatasUkuranFile() { lepas(); }
    // May be called early and again by the destructor: _aktif is cleared after the first call, so
    // the old limit is put back once, and not at all if setting the new one failed.
    void lepas()
    {
        if (_aktif)
            setrlimit(RLIMIT_FSIZE, &_lama);
        _aktif = false;
    }
    bool aktif() const { return _aktif; }

private:
    rlimit _lama{};
    bool _aktif = false;
};

} // namespace

// QtTest runs each private slot as a test, except those ending in _data, which supply the rows for
// the slot of the same name. A slot runs again from the top for each row, so its folder and store
// are new each time. QCOMPARE and QVERIFY leave the slot on failure, and the local objects then
// clean up through their destructors.
class DraftStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Sent inputs lose their drafts, inputs worth keeping are stored, emptied ones lose their
    // earlier drafts (so cleared data does not come back), and the result counts stored ones.
    void simpanForm()
    {
        uji::FolderDataUji folder;
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        QCOMPARE(uji::tunggu(store.simpan(
                     QList<PenjualanInput>{masukan(u"terkirim"_s, u"0811"_s), masukan(u"dikosongkan"_s, u"0812"_s)})),
                 2);
        // The counter is shared by the whole process and earlier tests have raised it, so only the
        // difference from this value means anything.
        const int revisi = DraftStore::revisi();

        // Of these four only "hp" ends up stored: "terkirim" is marked as sent, "dikosongkan" has
        // lost the number it was saved with, and "kosong" gets a name made of spaces. Hence simpan
        // returns 1.
        QList<PenjualanInput> form{masukan(u"terkirim"_s, u"0811"_s), masukan(u"hp"_s, u"0813"_s),
                                   masukan(u"dikosongkan"_s), masukan(u"kosong"_s)};
        form[0].status = KirimStatus::success;
        form[3].nama.setTeks(u"   "_s);
        QCOMPARE(uji::tunggu(store.simpan(form)), 1);
        // One call is one revision, although it dropped two drafts and stored a third.
        QCOMPARE(DraftStore::revisi(), revisi + 1);

        const QList<Draf> l = store.list();
        QCOMPARE(idDari(l), QStringList{u"hp"_s});
        QCOMPARE(l[0].toInput().hp.teks(), u"0813"_s);
        QCOMPARE(kunci(objek(isiFile(folder), "KRS|budi")), QStringList{u"hp"_s});
    }

    void layakDisimpan_data()
    {
        QTest::addColumn<std::function<void(PenjualanInput &)>>("isi");
        QTest::addColumn<int>("disimpan");
        // The lambda is wrapped by hand because QtTest requires a value to have exactly the type
        // its column was declared with; a bare lambda has a type of its own.
        QTest::newRow("nama") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.nama.setTeks(u" Ani "_s);
        }) << 1;
        QTest::newRow("alamat surat") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.alamatSurat.setTeks(u"Jl. Mawar"_s);
        }) << 1;
        QTest::newRow("hanya spasi") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.email.setTeks(u" \t "_s);
        }) << 0;
        QTest::newRow("konsumen terdaftar")
            << std::function<void(PenjualanInput &)>([](PenjualanInput &in) { in.konsumenId = u"C9"_s; }) << 1;
        QTest::newRow("marketing") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.marketing = MarketingItem{u"K1"_s, u"Sari"_s, {}, {}, {}};
        }) << 1;
        QTest::newRow("gagal terkirim") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.hp.setTeks(u"0811"_s);
            in.status = KirimStatus::failed;
            in.gagal = u"Unit sudah dipesan."_s;
        }) << 1;
        // A send whose result is not known yet counts as unsent, so the input is kept. Only the
        // success row below drops it.
        QTest::newRow("sedang dikirim") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.hp.setTeks(u"0811"_s);
            in.status = KirimStatus::sending;
        }) << 1;
        QTest::newRow("terkirim") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.hp.setTeks(u"0811"_s);
            in.status = KirimStatus::success;
        }) << 0;
        // An input editing a booking reopens as a new sale from a draft: never stored.
        QTest::newRow("mengubah booking") << std::function<void(PenjualanInput &)>([](PenjualanInput &in) {
            in.hp.setTeks(u"0811"_s);
            in.bookId = u"77"_s;
        }) << 0;
    }

    void layakDisimpan()
    {
        QFETCH(std::function<void(PenjualanInput &)>, isi);
        QFETCH(int, disimpan);
        uji::FolderDataUji folder;
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        // Starts with nothing filled in, so the change made by the row is the only reason for the
        // input to be stored or not.
        PenjualanInput in = masukan(u"a"_s);
        isi(in);
        // With a single input the expected count is 0 or 1, and it serves both as the return value
        // of simpan and as the length of the list.
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&in})), disimpan);
        QCOMPARE(store.list().size(), disimpan);
        if (disimpan && in.gagal)
            QCOMPARE(store.list()[0].gagal(), in.gagal);
    }

    // An edited booking's input ("ubah-<id>") removes a draft stored under its id.
    void ubahBookingMenghapusDraf()
    {
        uji::FolderDataUji folder;
        // Written straight to the file because simpan would not store an input that has a bookId.
        // The entry "lain" has empty data and no times: it must survive, which shows that a save
        // does not weed out drafts it was not given.
        QVERIFY(tulisFile(pathDraf(folder), "{\"KRS|budi\":{\"ubah-77\":{\"dibuat\":\"2026-01-02T03:04:05.000\","
                                            "\"diubah\":\"2026-01-02T03:04:05.000\",\"data\":{\"hp\":\"0811\"}},"
                                            "\"lain\":{\"data\":{}}}}"));
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        PenjualanInput in = masukan(u"ubah-77"_s, u"0811"_s);
        in.bookId = u"77"_s;
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&in})), 0);
        QCOMPARE(idDari(store.list()), QStringList{u"lain"_s});
    }

    void simpanUlang()
    {
        uji::FolderDataUji folder;
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        PenjualanInput a = masukan(u"a"_s, u"0811"_s);
        PenjualanInput b = masukan(u"b"_s, u"0812"_s);
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&a, &b})), 2);
        const bj::object pertama = objek(isiFile(folder), "KRS|budi");

        // Times read back from the file have millisecond precision. Without this pause both saves
        // could fall in the same millisecond, and the check that diubah is later than dibuat would
        // fail.
        uji::tunggu(uji::tidur(3));
        a.hp.setTeks(u"0899"_s);
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&a})), 1);
        const bj::object kedua = objek(isiFile(folder), "KRS|budi");

        QCOMPARE(kunci(kedua), (QStringList{u"a"_s, u"b"_s}));
        // Saving a draft again keeps its creation time and its place in the file; only diubah and
        // the data move on.
        QCOMPARE(objek(kedua, "a").at("dibuat"), objek(pertama, "a").at("dibuat"));
        // "b" was not passed to the second save, so its entry must be equal in full, times
        // included.
        QCOMPARE(objek(kedua, "b"), objek(pertama, "b"));
        const QList<Draf> l = store.list();
        QCOMPARE(idDari(l), (QStringList{u"a"_s, u"b"_s}));
        QVERIFY(l[0].diubah > l[0].dibuat);
        QCOMPARE(l[0].toInput().hp.teks(), u"0899"_s);
    }

    // The store holds nothing: a new one (after a restart) reads what an earlier one wrote.
    void bertahanSetelahMulaiUlang()
    {
        uji::FolderDataUji folder;
        {
            // This store is destroyed at the end of the block, so what the next one lists can only
            // have come from the file.
            const DraftStore lama(sesi(u"KRS"_s, u"budi"_s));
            PenjualanInput in = masukan(u"x"_s, u"0811"_s);
            in.nama.setTeks(u"Ani"_s);
            in.status = KirimStatus::failed;
            in.gagal = u"Waktu habis."_s;
            QCOMPARE(uji::tunggu(lama.simpan(QList<const PenjualanInput *>{&in})), 1);
        }
        const DraftStore baru(sesi(u"KRS"_s, u"budi"_s));
        const QList<Draf> l = baru.list();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].nama(), u"Ani"_s);
        QCOMPARE(l[0].gagal(), std::optional<QString>(u"Waktu habis."_s));
        const PenjualanInput in = l[0].toInput();
        QCOMPARE(in.draftId, u"x"_s);
        QCOMPARE(in.hp.teks(), u"0811"_s);
        QCOMPARE(in.status, KirimStatus::failed);
    }

    void pemilikTerpisah()
    {
        uji::FolderDataUji folder;
        // The three owners differ in one part of the key at a time, the same company with another
        // user and the same user with another company, so a store that ignored either part would
        // mix their drafts.
        const DraftStore budi(sesi(u"KRS"_s, u"budi"_s));
        const DraftStore sari(sesi(u"KRS"_s, u"sari"_s));
        const DraftStore budiLain(sesi(u"ABC"_s, u"budi"_s));
        for (const auto &[store, id] :
             {std::pair{&budi, u"b"_s}, std::pair{&sari, u"s"_s}, std::pair{&budiLain, u"l"_s}}) {
            PenjualanInput in = masukan(id, u"08"_s);
            QCOMPARE(uji::tunggu(store->simpan(QList<const PenjualanInput *>{&in})), 1);
        }
        QCOMPARE(idDari(budi.list()), QStringList{u"b"_s});
        QCOMPARE(idDari(sari.list()), QStringList{u"s"_s});
        QCOMPARE(idDari(budiLain.list()), QStringList{u"l"_s});

        // Removing and sending touch only the owner's own entries, which stay (empty) in place.
        uji::tunggu(sari.hapus({u"s"_s, u"b"_s}));
        PenjualanInput terkirim = masukan(u"l"_s, u"08"_s);
        terkirim.status = KirimStatus::success;
        QCOMPARE(uji::tunggu(budiLain.simpan(QList<const PenjualanInput *>{&terkirim})), 0);
        const bj::object isi = isiFile(folder);
        // Owners stand in the order of their first save, and an owner whose last draft is gone
        // keeps its key with an empty object.
        QCOMPARE(kunci(isi), (QStringList{u"KRS|budi"_s, u"KRS|sari"_s, u"ABC|budi"_s}));
        QVERIFY(objek(isi, "KRS|sari").empty());
        QVERIFY(objek(isi, "ABC|budi").empty());
        QCOMPARE(idDari(budi.list()), QStringList{u"b"_s});
    }

    void tulisApaAdanya_data()
    {
        QTest::addColumn<QByteArray>("milikLain");
        // Another owner's entry, and a draft of the owner this save leaves alone, keep their
        // text: a number a double cannot hold is not written back as null.
        QTest::newRow("angka di luar double") << QByteArray(R"({"s1":{"dibuat":"x","data":{"harga":7e63181}}})");
        // Parsing and writing these numbers again could change their spelling, for instance 1.50
        // to 1.5, and would lose the spaces. The row demands the same bytes instead.
        QTest::newRow("spasi dan desimal") << QByteArray("{ \"s1\" : {\"data\":{\"a\":1.50, \"b\":-0.0,\"c\":1E2}} }");
    }

    void tulisApaAdanya()
    {
        QFETCH(QByteArray, milikLain);
        uji::FolderDataUji folder;
        // A draft of the saving owner that is not part of the save. Its number is far beyond the
        // largest double, about 1.8e308, so it survives only if its text is copied.
        const QByteArray lamaBudi = R"({"data":{"nama":"Ani","ppnPersen":7e63181}})";
        tulisFile(pathDraf(folder), "{\"KRS|sari\":" + milikLain + ",\"KRS|budi\":{\"lama\":" + lamaBudi + "}}");
        const DraftStore budi(sesi(u"KRS"_s, u"budi"_s));
        PenjualanInput in = masukan(u"baru"_s, u"08"_s);
        QCOMPARE(uji::tunggu(budi.simpan(QList<const PenjualanInput *>{&in})), 1);
        const QByteArray isi = bacaFile(pathDraf(folder));
        // The expected text stops where the new draft opens, since the times written after that
        // point cannot be known in advance.
        const QByteArray awal = "{\"KRS|sari\":" + milikLain + ",\"KRS|budi\":{\"lama\":" + lamaBudi + ",\"baru\":{";
        QVERIFY2(isi.startsWith(awal), isi.constData());
        // "lama" has no times and so reads as changed now, which leaves its place relative to
        // "baru" open. Sorting removes that uncertainty.
        QStringList ids = idDari(budi.list());
        ids.sort();
        QCOMPARE(ids, (QStringList{u"baru"_s, u"lama"_s}));
    }

    void hapus()
    {
        uji::FolderDataUji folder;
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        const QList<PenjualanInput> form{masukan(u"a"_s, u"1"_s), masukan(u"b"_s, u"2"_s), masukan(u"c"_s, u"3"_s),
                                         masukan(u"d"_s, u"4"_s)};
        QCOMPARE(uji::tunggu(store.simpan(form)), 4);

        int dilihat = -1;
        // The notifier is registered only as long as this object lives, so it has to be kept in a
        // variable. Registering does not call it: dilihat stays -1 until the counter changes, and
        // then receives the value that is already in place.
        const QPropertyNotifier pengamat =
            DraftStore::bindableRevisi().addNotifier([&dilihat] { dilihat = DraftStore::revisi(); });
        const int revisi = DraftStore::revisi();
        uji::tunggu(store.hapus({u"a"_s}));
        QCOMPARE(DraftStore::revisi(), revisi + 1);
        QCOMPARE(dilihat, revisi + 1);
        // The others keep their order in the file.
        QCOMPARE(kunci(objek(isiFile(folder), "KRS|budi")), (QStringList{u"b"_s, u"c"_s, u"d"_s}));

        // An id that is not stored still writes the file and counts as a revision.
        QVERIFY(QFile::remove(pathDraf(folder)));
        // With the file gone, its return proves that a write took place; an unchanged file would
        // not show that.
        uji::tunggu(store.hapus({u"tidak-ada"_s}));
        QCOMPARE(DraftStore::revisi(), revisi + 2);
        // b, c and d went with the deleted file. The store works from what is on disk at the time
        // of the job and does not bring back drafts it wrote earlier.
        QCOMPARE(bacaFile(pathDraf(folder)), QByteArray("{\"KRS|budi\":{}}"));
    }

    // A file written by hand: unreadable times read as now, entries that are not drafts are
    // skipped, and a later save leaves all of it (and other owners' values) as it was.
    void fileTidakLazim()
    {
        uji::FolderDataUji folder;
        // Each entry bends one rule: microseconds in a time, no times, text that is not a date, a
        // draft that is a string, and data that is an array. The other two owners hold an array
        // and a draft that is a number.
        const QByteArray asli =
            "{\"KRS|budi\":{"
            "\"lama\":{\"dibuat\":\"2020-05-06T07:08:09.123456\",\"diubah\":\"2020-05-06T07:08:09.123\",\"data\":{}},"
            "\"tanpa-waktu\":{\"data\":{\"nama\":\" Ani \"}},"
            "\"baru\":{\"dibuat\":\"bukan tanggal\",\"diubah\":\"2021-01-01 10:00\",\"data\":{}},"
            "\"bukan-objek\":\"x\","
            "\"data-bukan-objek\":{\"dibuat\":\"2020-01-01\",\"diubah\":\"2020-01-01\",\"data\":[1]}},"
            "\"KRS|sari\":[1,2],"
            "\"ABC|ani\":{\"z\":5}}";
        QVERIFY(tulisFile(pathDraf(folder), asli));
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        // Taken before list(), so a time that falls back to now cannot be earlier than this.
        const QDateTime sebelum = QDateTime::currentDateTime();
        const QList<Draf> l = store.list();
        // The latest diubah comes first: "tanpa-waktu" reads as now, "baru" is from 2021 and
        // "lama" from 2020, although "lama" stands first in the file. The two entries that are not
        // drafts are absent.
        QCOMPARE(idDari(l), (QStringList{u"tanpa-waktu"_s, u"baru"_s, u"lama"_s}));
        QVERIFY(l[0].diubah >= sebelum && l[0].dibuat >= sebelum);
        QCOMPARE(l[0].nama(), u"Ani"_s);
        QVERIFY(l[1].dibuat >= sebelum);
        QCOMPARE(l[1].diubah, QDateTime(QDate(2021, 1, 1), QTime(10, 0)));
        // QDateTime holds milliseconds, so .123456 reads as .123.
        QCOMPARE(l[2].dibuat, QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9, 123)));
        QVERIFY(DraftStore(sesi(u"KRS"_s, u"sari"_s)).list().isEmpty());

        PenjualanInput in = masukan(u"lama"_s, u"0811"_s);
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&in})), 1);
        const bj::object sesudah = isiFile(folder);
        const bj::object awal = json::uraiObjek(json::sv(asli)).value();
        QCOMPARE(sesudah.at("KRS|sari"), awal.at("KRS|sari"));
        QCOMPARE(sesudah.at("ABC|ani"), awal.at("ABC|ani"));
        const bj::object &milik = objek(sesudah, "KRS|budi");
        QCOMPARE(kunci(milik), kunci(objek(awal, "KRS|budi")));
        QCOMPARE(milik.at("bukan-objek"), bj::value("x"));
        // The creation time keeps its original text with all six decimals. Writing it back from
        // the parsed QDateTime would cut it to .123.
        QCOMPARE(objek(milik, "lama").at("dibuat"), bj::value("2020-05-06T07:08:09.123456"));
        // Odd entries alone do not make the file damaged: nothing was set aside, and no temporary
        // file is left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"drafts.json"_s});

        // The owner whose value is not an object gets a fresh one; the file as it was is kept aside.
        const QByteArray sebelumSari = bacaFile(pathDraf(folder));
        const DraftStore sari(sesi(u"KRS"_s, u"sari"_s));
        PenjualanInput s = masukan(u"s"_s, u"0811"_s);
        QCOMPARE(uji::tunggu(sari.simpan(QList<const PenjualanInput *>{&s})), 1);
        QCOMPARE(idDari(sari.list()), QStringList{u"s"_s});
        QCOMPARE(isiFile(folder).at("KRS|budi"), sesudah.at("KRS|budi"));
        QCOMPARE(isiFile(folder).at("ABC|ani"), awal.at("ABC|ani"));
        const QStringList sisih = QDir(folder.path()).entryList({u"drafts.json.rusak-*"_s}, QDir::Files | QDir::Hidden);
        QCOMPARE(sisih.size(), 1);
        // The copy holds the file as it stood just before sari's save, which already includes
        // budi's save above, and not the text this test began with.
        QCOMPARE(bacaFile(QDir(folder.path()).filePath(sisih[0])), sebelumSari);
    }

    void berkasRusak_data()
    {
        QTest::addColumn<QByteArray>("isi"); // "<folder>" makes drafts.json a folder
        // The four rows cover text cut off inside a string, valid JSON whose top level is an
        // array, a byte that cannot occur in UTF-8, and a path that cannot be read as a file at
        // all.
        QTest::newRow("terpotong") << QByteArray("{\"KRS|budi\":{\"a\":{\"data\":{\"nama\":\"Ani");
        QTest::newRow("bukan objek") << QByteArray("[{\"KRS|budi\":{}}]");
        QTest::newRow("bukan utf-8") << QByteArray("{\"KRS|budi\":\"\xff\"}");
        QTest::newRow("folder") << QByteArray("<folder>");
    }

    // A file that cannot be read or decoded reads as no drafts, and is moved aside (never over
    // an earlier set-aside file) before the next write, so nothing typed is lost.
    void berkasRusak()
    {
        QFETCH(QByteArray, isi);
        uji::FolderDataUji folder;
        const QString path = pathDraf(folder);
        const bool folderDraf = isi == "<folder>";
        // Called twice, to damage the file once before a save and once before a removal. For the
        // folder row it also makes a subfolder "isi", by which the moved folder is recognised at
        // the end.
        const auto rusakkan = [&] { return folderDraf ? QDir().mkpath(path + u"/isi"_s) : tulisFile(path, isi); };
        QVERIFY(rusakkan());
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        QVERIFY(store.list().isEmpty());

        PenjualanInput in = masukan(u"baru"_s, u"0811"_s);
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&in})), 1);
        QCOMPARE(idDari(store.list()), QStringList{u"baru"_s});
        QCOMPARE(kunci(isiFile(folder)), QStringList{u"KRS|budi"_s});

        // The save has put a regular file here, so QFile::remove works for the folder row too.
        QVERIFY(QFile::remove(path));
        QVERIFY(rusakkan());
        uji::tunggu(store.hapus({u"baru"_s}));
        QCOMPARE(bacaFile(path), QByteArray("{\"KRS|budi\":{}}"));

        const QStringList sisih =
            QDir(folder.path()).entryList({u"drafts.json.rusak-*"_s}, QDir::AllEntries | QDir::Hidden, QDir::Name);
        // One for each time the file was damaged. Two entries show that the second move did not
        // replace the first.
        QCOMPARE(sisih.size(), 2);
        for (const QString &nama : sisih) {
            const QString p = QDir(folder.path()).filePath(nama);
            if (folderDraf)
                QVERIFY(QFileInfo(p + u"/isi"_s).isDir());
            else
                QCOMPARE(bacaFile(p), isi);
        }
    }

    // A damaged file that cannot be moved aside stays as it is, and the drafts go on in a file
    // of their own; the user is told once. Here the rename fails because the set-aside name
    // would make the path longer than the system allows (which holds for root too).
    void berkasRusakTakTerpindah()
    {
        uji::FolderDataUji folder;
        // 4068 characters: "/drafts.json.rusak-<date>-<time>" no longer fits in 4095, while
        // "/drafts-2.json" and the writer's temporary "/drafts-2.json.XXXXXX" still do.
        const qsizetype panjang = 4068;
        QString dalam = folder.path();
        const qsizetype sisa = panjang - dalam.size();
        // Rounds up, and a piece includes its slash. If the base path has 20 characters, sisa is
        // 4048 and bagian is 21; 4048 / 21 is 192 with 16 left over, so the first 16 names have
        // 192 characters and the other 5 have 191. With the slashes that adds up to 4048.
        const qsizetype bagian = (sisa + 200) / 201; // folders of at most 200 characters
        for (qsizetype i = 0; i < bagian; ++i)
            dalam += u'/' + QString(sisa / bagian - 1 + (i < sisa % bagian ? 1 : 0), u'd');
        QCOMPARE(dalam.size(), panjang);
        QVERIFY(QDir().mkpath(dalam));
        // Must come before the store is used, since from here on the store works in the deep
        // folder.
        aturDirektoriDataUji(dalam);
        const QString path = QDir(dalam).filePath(u"drafts.json"_s);
        const QByteArray rusak("{\"KRS|budi\":{\"a\":{\"data\":{\"nama\":\"Ani");
        QVERIFY(tulisFile(path, rusak));

        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        PenjualanInput in = masukan(u"baru"_s, u"0811"_s);
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&in})), 1);
        QCOMPARE(idDari(store.list()), QStringList{u"baru"_s});
        QCOMPARE(bacaFile(path), rusak);
        QCOMPARE(QDir(dalam).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"drafts-2.json"_s, u"drafts.json"_s}));
        // Reading the notice also clears it, so a second call returns an empty text until there is
        // something new to tell.
        const QString pesan = DraftStore::ambilPemberitahuan();
        QVERIFY2(pesan.contains(u"tidak bisa dipindahkan"_s) && pesan.contains(u"drafts-2.json"_s), qPrintable(pesan));
        QCOMPARE(DraftStore::ambilPemberitahuan(), QString());

        // Later saves go on there without a second notice, and a new start finds the drafts.
        PenjualanInput lain = masukan(u"lain"_s, u"0812"_s);
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&in, &lain})), 2);
        QCOMPARE(DraftStore::ambilPemberitahuan(), QString());
        // A store built from scratch has to pick drafts-2.json by itself, with the damaged
        // drafts.json still lying beside it.
        QCOMPARE(idDari(DraftStore(sesi(u"KRS"_s, u"budi"_s)).list()).size(), 2);
        uji::tunggu(store.hapus({u"baru"_s}));
        QCOMPARE(idDari(store.list()), QStringList{u"lain"_s});
        QCOMPARE(bacaFile(path), rusak);
    }

    // An empty file holds nothing to keep: it is simply replaced.
    void berkasKosong()
    {
        uji::FolderDataUji folder;
        QVERIFY(tulisFile(pathDraf(folder), QByteArray()));
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        QVERIFY(store.list().isEmpty());
        uji::tunggu(store.hapus({u"x"_s}));
        // Zero bytes are not a JSON object either, yet no set-aside copy may appear, unlike in
        // berkasRusak.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"drafts.json"_s});
    }

    void tulisGagal_data()
    {
        QTest::addColumn<bool>("simpan");
        QTest::addColumn<bool>("folderHilang"); // else the file cannot grow
        // Both jobs, saving and removing, meet both kinds of failure.
        QTest::newRow("simpan, folder tidak dapat dibuat") << true << true;
        QTest::newRow("hapus, folder tidak dapat dibuat") << false << true;
        QTest::newRow("simpan, file tidak dapat ditulis") << true << false;
        QTest::newRow("hapus, file tidak dapat ditulis") << false << false;
    }

    // A failed write reports "Gagal menyimpan draf.", leaves the file and revisi as they were,
    // and the jobs queued behind it still run.
    void tulisGagal()
    {
        QFETCH(bool, simpan);
        QFETCH(bool, folderHilang);
        uji::FolderDataUji folder;
        const DraftStore store(sesi(u"KRS"_s, u"budi"_s));
        // The file is kept above Qt's 16 KB write buffer: a failed write of a smaller file shows
        // only when QSaveFile flushes at commit, and Qt 6.4's commit does not check that flush.
        PenjualanInput a = masukan(u"a"_s, u"0811"_s);
        a.keterangan.setTeks(QString(20000, u'x'));
        // The removal rows delete this small draft. The file they try to write then still contains
        // the 20000 characters of "a" and stays above the buffer size.
        PenjualanInput kecil = masukan(u"kecil"_s, u"0812"_s);
        QCOMPARE(uji::tunggu(store.simpan(QList<const PenjualanInput *>{&a, &kecil})), 2);
        const QByteArray lama = bacaFile(pathDraf(folder));
        const int revisi = DraftStore::revisi();

        std::optional<BatasUkuranFile> batas;
        if (folderHilang) {
            // A regular file stands where a parent folder is needed, so creating "berkas/data"
            // fails for root as well. The store already exists at this point and still follows the
            // change, because it looks up the folder when a job runs.
            QVERIFY(tulisFile(folder.path() + u"/berkas"_s, "x"));
            aturDirektoriDataUji(folder.path() + u"/berkas/data"_s);
        } else {
            // Held in an optional outside this block so that the limit outlasts it and pulihkan
            // can lift it between two jobs.
            batas.emplace(1);
            QVERIFY(batas->aktif());
        }

        PenjualanInput b = masukan(u"b"_s, u"0812"_s);
        // A QCoro task starts when it is created, so this job is already under way or queued. It
        // is not awaited yet: the next two jobs must line up behind it first, or the test would
        // not show that the queue goes on after a failure.
        QCoro::Task<QString> gagal =
            simpan ? galatDari(store.simpan(QList<const PenjualanInput *>{&b})) : galatDari(store.hapus({u"kecil"_s}));
        // Runs between the failed job and the next one: sees what the failure left, then lets
        // writes succeed again.
        int revisiAntara = -1;
        QByteArray fileAntara;
        // The captures of a coroutine lambda live in the lambda object and not in the coroutine
        // frame, so the object must last until the coroutine ends. It is therefore moved into
        // _serial below instead of being called here.
        std::function<QCoro::Task<void>()> pulihkan([&]() -> QCoro::Task<void> {
            revisiAntara = DraftStore::revisi();
            fileAntara = bacaFile(pathDraf(folder));
            aturDirektoriDataUji(folder.path());
            if (batas)
                batas->lepas();
            co_return;
        });
        // Puts the function into the same queue as the store's own jobs, which is what places it
        // after the failed write and before the save of "c".
        QCoro::Task<void> antara = _serial(std::move(pulihkan));
        PenjualanInput c = masukan(u"c"_s, u"0813"_s);
        // Requested while writing is still impossible. It can succeed only because pulihkan runs
        // before it.
        QCoro::Task<int> berikut = store.simpan(QList<const PenjualanInput *>{&c});

        QCOMPARE(uji::tunggu(std::move(gagal)), u"Gagal menyimpan draf."_s);
        uji::tunggu(std::move(antara));
        QCOMPARE(revisiAntara, revisi);
        QCOMPARE(fileAntara, lama);
        QCOMPARE(uji::tunggu(std::move(berikut)), 1);
        // The failed job added nothing; the one step comes from saving "c".
        QCOMPARE(DraftStore::revisi(), revisi + 1);
        QStringList ids = idDari(store.list());
        ids.sort();
        // The same three ids fit every row: a failed save leaves no "b", and a failed removal
        // leaves "kecil" in place.
        QCOMPARE(ids, (QStringList{u"a"_s, u"c"_s, u"kecil"_s}));
        // "berkas" is the obstacle made above. Nothing else may remain, so a failed write has to
        // clear away its temporary file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 folderHilang ? (QStringList{u"berkas"_s, u"drafts.json"_s}) : QStringList{u"drafts.json"_s});
    }

    void bacaanDraf_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<std::optional<QString>>("gagal");
        QTest::newRow("lengkap") << QByteArray(
                                        "{\"unit\":{\"sprop_blok\":\"A-1\",\"sprop_cluster\":\"Melati\"},"
                                        "\"nama\":\"  Ani  \",\"proyek\":{\"nama\":\"Griya\"},\"gagal\":\"Ditolak.\"}")
                                 << u"A-1 · Melati"_s << u"Ani"_s << u"Griya"_s
                                 << std::optional<QString>(u"Ditolak."_s);
        // Null reads like a missing key. For gagal that means an empty optional, which is distinct
        // from a failure whose message is empty.
        QTest::newRow("tanpa pilihan") << QByteArray("{\"unit\":null,\"nama\":null,\"proyek\":null,\"gagal\":null}")
                                       << QString() << QString() << QString() << std::optional<QString>();
        QTest::newRow("kosong") << QByteArray("{}") << QString() << QString() << QString() << std::optional<QString>();
        // Numbers are read as their text. The block 7 without a cluster gives "7 · ", separator
        // included, and a project without a name gives an empty text.
        QTest::newRow("bukan teks") << QByteArray("{\"unit\":{\"sprop_blok\":7},\"nama\":12,\"proyek\":{},\"gagal\":5}")
                                    << u"7 · "_s << u"12"_s << QString() << std::optional<QString>(u"5"_s);
    }

    void bacaanDraf()
    {
        QFETCH(QByteArray, data);
        Draf d;
        d.data = json::uraiObjek(json::sv(data)).value();
        // QTEST compares with the named column of the current row directly, so these columns need
        // no QFETCH.
        QTEST(d.unit(), "unit");
        QTEST(d.nama(), "nama");
        QTEST(d.proyek(), "proyek");
        QTEST(d.gagal(), "gagal");
    }

    void teksWaktu_data()
    {
        QTest::addColumn<qint64>("mikro"); // after a whole millisecond
        QTest::addColumn<QString>("ekor");
        QTest::newRow("tanpa mikrodetik") << qint64(0) << QString();
        QTest::newRow("mikrodetik") << qint64(456) << u"456"_s;
        QTest::newRow("satu mikrodetik") << qint64(5) << u"005"_s;
    }

    void teksWaktu()
    {
        QFETCH(qint64, mikro);
        QFETCH(QString, ekor);
        const QDateTime lokal(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        // Builds the time in microseconds: the milliseconds of lokal times 1000, plus mikro. With
        // mikro 5 the fraction is 89 ms and 5 µs, so the text must end in .089005; the zeros are
        // needed, or it would read as .0895.
        const auto waktu =
            std::chrono::system_clock::time_point(std::chrono::microseconds(lokal.toMSecsSinceEpoch() * 1000 + mikro));
        const QString teks = DraftStore::_teksWaktu(waktu);
        QCOMPARE(teks, u"2026-03-04T05:06:07.089"_s + ekor);
        // Reading back drops the microseconds, so all rows return to the same lokal.
        QCOMPARE(baca::tanggal(teks), std::optional<QDateTime>(lokal));
    }
};

// Supplies a main with a QCoreApplication, whose event loop the timers and coroutines need, and
// without a GUI. The .moc file is included because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(DraftStoreTest)
#include "draft_store_test.moc"
