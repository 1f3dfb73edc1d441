// Legal papers end to end: the real client against the real sandbox process, from a project's
// document types and papers to a save of several units and the sandbox's refusals.
#include <QObject>
#include <QTest>

#include <algorithm>

#include "lingkungan_sandbox.h"
#include "models/fasilitas.h"
#include "models/legalitas.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Returns a copy of the first row of the unit, or nothing when no row has that id. The tests
// dereference the result at once, so they may only ask for units that have a row under the type
// they read.
std::optional<BerkasUnit> cari(const QList<BerkasUnit> &rows, const QString &unit)
{
    for (const BerkasUnit &b : rows)
        if (b.unitId() == unit)
            return b;
    return std::nullopt;
}

// Keeps the order of the answer, so a comparison with a fixed list checks the order of the types
// as well as their names.
QStringList nama(const QList<JenisDokumen> &jenis)
{
    QStringList h;
    for (const JenisDokumen &j : jenis)
        h << j.nama;
    return h;
}

} // namespace

// The slots share one sandbox process and one signed-in session and run in the order they are
// declared, so what one saves is still there for the next. The cases therefore write to different
// types of project 11: simpan() changes type 2 and tolakKe() type 4, while type 1, which berkas()
// and ditolak() check, must stay as the seed has it.
class LegalE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;
    std::shared_ptr<KaveraApi> api;

    // Reads today's log again until the entry shows up or the wait runs out, because the entry may
    // arrive after the save has answered. Both the action and the whole detail text must match
    // exactly.
    bool adaLog(const QString &aksi, const QString &detail)
    {
        const QDate hari = QDate::currentDate();
        return tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(),
                               [&](const EntriLog &e) { return e.aksi == aksi && e.detail == detail; });
        });
    }

private slots:
    // The sandbox has to run before the sign-in, and the client needs the session that the sign-in
    // gives. When the start fails, QVERIFY2 leaves this function and Qt Test skips the cases.
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        data = std::make_unique<uji::FolderDataUji>();
        sesi = masuk("legal");
        api = std::make_shared<KaveraApi>(sesi);
    }

    // Projects with legal and facility types, one without any type, one with facility types only.
    void jenis()
    {
        const QList<JenisDokumen> j = tunggu(api->fetchJenisDokumen(QStringLiteral("11")));
        // The names come back in the project's own spelling, with "kwh" in lower case. The order
        // matters for the next check too, which takes the entry at index 6.
        QCOMPARE(nama(j), QStringList({"SERTIFIKAT", "IMB", "AJB", "PBB", "BPHTB", "SALURAN", "kwh", "AIR", "JALAN"}));
        QVERIFY(fasilitas::dari(j[6].nama) == JenisFasilitas::kwh);
        QVERIFY(cariJenis(tunggu(api->fetchJenisDokumen(QStringLiteral("14"))), QStringLiteral("biaya_imb"),
                          QStringLiteral("IMB")));
        // A project without types gives an empty list, not an error.
        QVERIFY(tunggu(api->fetchJenisDokumen(QStringLiteral("20"))).isEmpty());
        const QList<JenisDokumen> fas = tunggu(api->fetchJenisDokumen(QStringLiteral("23")));
        // The size is checked first because all_of is also true for an empty list.
        QCOMPARE(fas.size(), 4);
        QVERIFY(std::all_of(fas.begin(), fas.end(), [](const JenisDokumen &x) { return fasilitas::dari(x.nama); }));
    }

    // A row per unit with its customer, contract and signing; a type without rows, a unit filter.
    void berkas()
    {
        const QList<BerkasUnit> s = tunggu(api->fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("1")));
        QCOMPARE(s.size(), 18);
        // A-04 has a customer, a contract and a signing, yet its paper is still open: the missing
        // number reads as an empty string and the missing submission date as no value. A-02 below
        // is the reverse, a finished paper on a unit without a customer, so the state of a paper
        // cannot be derived from the sale.
        const BerkasUnit a04 = *cari(s, QStringLiteral("5004"));
        QCOMPARE(a04.konsumen(), QStringLiteral("Irfan Maulana"));
        QCOMPARE(a04.ppjb(), QStringLiteral("KTR/GAR/0002"));
        QVERIFY(a04.akad());
        QCOMPARE(a04.tanggalAkad(), std::optional<QDate>(QDate(2025, 10, 20)));
        QCOMPARE(a04.status(), StatusBerkas::belum);
        QCOMPARE(a04.nomor(), QString());
        QVERIFY(!a04.tanggalAju());
        const BerkasUnit a02 = *cari(s, QStringLiteral("5002"));
        QCOMPARE(a02.konsumen(), QString());
        QCOMPARE(a02.status(), StatusBerkas::tersedia);
        QCOMPARE(a02.nomor(), QStringLiteral("SHM 5763/A-02"));
        QCOMPARE(a02.file(), QStringLiteral("biaya_sertifikat_5002.jpg"));
        // Duties only for some units, none at all for the release type.
        QCOMPARE(tunggu(api->fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("5"))).size(), 9);
        QVERIFY(tunggu(api->fetchBerkasUnit(QStringLiteral("17"), QStringLiteral("24"))).isEmpty());
        // The third argument narrows the answer to one unit. A wrong size ends the case at the
        // comparison, so satu[0] is never read from an empty list.
        const QList<BerkasUnit> satu =
            tunggu(api->fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("8"), QStringLiteral("5012")));
        QCOMPARE(satu.size(), 1);
        QCOMPARE(satu[0].keterangan(), QStringLiteral("Sumur bor"));
    }

    // One save for two units; the rows read back carry the new values, the rest as it was.
    void simpan()
    {
        // The rows are read before the save because the entries are built from them, and because
        // A-02's old submission date is compared with the new one afterwards.
        const QList<BerkasUnit> rows = tunggu(api->fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("2")));
        const BerkasUnit a02 = *cari(rows, QStringLiteral("5002"));
        const BerkasUnit a04 = *cari(rows, QStringLiteral("5004"));
        // std::nullopt leaves a value as it is. A-02 gets a status and a finish date and keeps its
        // note and submission date; A-04 gets a note and a number and keeps its status. Since no
        // value means "unchanged", emptying the submission date needs the separate flag
        // hapusTanggalAju.
        const QList<FormBody> item{
            a02.item(std::nullopt, StatusBerkas::tersedia, std::nullopt, QDate(2026, 12, 1)),
            a04.item(QStringLiteral("Diambil konsumen"), std::nullopt, std::nullopt, std::nullopt,
                     {.nomor = QStringLiteral("IMB 1/A-04"), .hapusTanggalAju = true}),
        };
        // The caller writes this text and the client logs it with the save; adaLog() at the end
        // looks for the same string.
        const QString detail = QStringLiteral("IMB · 2 unit: A-02, A-04 · status Tersedia");
        const BookingResult r =
            tunggu(api->simpanBerkas(bodyUpdateBerkas(item, QStringLiteral("2"), QStringLiteral("11")), detail));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        // Read again from the sandbox, so the checks see what was stored and not what was sent.
        const QList<BerkasUnit> baru = tunggu(api->fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("2")));
        const BerkasUnit b02 = *cari(baru, QStringLiteral("5002"));
        QCOMPARE(b02.status(), StatusBerkas::tersedia);
        QCOMPARE(b02.tanggalSelesai(), std::optional<QDate>(QDate(2026, 12, 1)));
        QCOMPARE(b02.tanggalAju(), a02.tanggalAju());
        QCOMPARE(b02.keterangan(), QStringLiteral("Menunggu tanda tangan"));
        const BerkasUnit b04 = *cari(baru, QStringLiteral("5004"));
        QCOMPARE(b04.nomor(), QStringLiteral("IMB 1/A-04"));
        QCOMPARE(b04.keterangan(), QStringLiteral("Diambil konsumen"));
        QVERIFY(!b04.tanggalAju());
        QCOMPARE(b04.status(), StatusBerkas::tersedia);
        QVERIFY(adaLog(QStringLiteral("legalitas"), detail));
    }

    // Each row breaks one thing: a type, a unit or a date that does not exist (30 February). An
    // unknown unit is named by its id in the message, a known one by its code: 5003 becomes A-03.
    void ditolak_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<QString>("harap");
        QTest::newRow("jenis asing") << "21"
                                     << "5003"
                                     << ""
                                     << "Jenis dokumen legalitas tidak ditemukan di proyek ini.";
        QTest::newRow("unit asing") << "1"
                                    << "5035"
                                    << ""
                                    << "Unit 5035 tidak ditemukan di proyek ini.";
        QTest::newRow("tanggal salah") << "1"
                                       << "5003"
                                       << "2026-02-30"
                                       << "Tanggal pengajuan \"2026-02-30\" unit A-03 tidak valid.";
    }
    void ditolak()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, unit);
        QFETCH(QString, tanggal);
        QFETCH(QString, harap);
        // Reads A-04 under type 1 in each row, also in the one whose save names type 21.
        const auto statusA04 = [this] {
            return cari(tunggu(api->fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("1"))), QStringLiteral("5004"))
                ->statusTeks();
        };
        const QString awal = statusA04();
        // The bodies are written by hand because a QDate cannot carry 30 February. The valid entry
        // goes first in the list, so a save that applied entries one by one would already have
        // changed A-04 when it met the bad one.
        const FormBody baik{{"prop_id", "5004"}, {"tgl_aju", ""}, {"tgl_selesai", ""}, {"is_selesai", "1"}};
        const FormBody e{{"prop_id", unit}, {"tgl_aju", tanggal}, {"tgl_selesai", ""}, {"is_selesai", "1"}};
        const BookingResult r =
            tunggu(api->simpanBerkas(bodyUpdateBerkas({baik, e}, jenis, QStringLiteral("11")), QStringLiteral("x")));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, harap);
        // Nothing was applied, also not the good entry before the bad one.
        QCOMPARE(statusA04(), awal);
    }

    // The test hook refuses the n-th save from its call on, once.
    void tolakKe()
    {
        // With 2, the first save below passes, the second gets this message and the third passes
        // again. The body is the same in all three, so only the hook can make the difference.
        QVERIFY(sandbox.tolakBerkas(2, QStringLiteral("Server sibuk")));
        const BerkasUnit a03 =
            *cari(tunggu(api->fetchBerkasUnit(QStringLiteral("11"), QStringLiteral("4"))), QStringLiteral("5003"));
        const FormBody body =
            bodyUpdateBerkas({a03.item(std::nullopt, StatusBerkas::proses, std::nullopt, std::nullopt)},
                             QStringLiteral("4"), QStringLiteral("11"));
        QVERIFY(tunggu(api->simpanBerkas(body, QStringLiteral("x"))).ok);
        const BookingResult r = tunggu(api->simpanBerkas(body, QStringLiteral("x")));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Server sibuk"));
        QVERIFY(tunggu(api->simpanBerkas(body, QStringLiteral("x"))).ok);
    }
};

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(LegalE2eTest)
#include "legal_e2e_test.moc"
