// Mortgage files end to end: the real client against the real sandbox process, from a
// project's files to a saved step, a contract given its bank and a cash signing.
#include <QElapsedTimer>
#include <QObject>
#include <QTest>

#include <algorithm>

#include "lingkungan_sandbox.h"
#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

// Runs data-driven and single-shot Qt tests through one signed-in client against one sandbox
// process. Sandbox and session are set up once in initTestCase, and the slots then run in
// declaration order on the same stored data, so what simpanTahap, isiBank and akadCash save stays
// visible to the slots after them. The usual path is to fetch a record, build a form body from it,
// save, then fetch again and compare, with adaLog confirming the activity entry. Refusals are
// checked by their exact message. FormBody is registered as a metatype here so that it can be a
// column of a test data table.
Q_DECLARE_METATYPE(lotwise::FormBody)

namespace {

// Opens `_simpan` to the tests, so they can post any body to any path without the client's own
// saving methods in between. The inherited constructors let it be built from a session just like
// its base.
class Api : public KaveraApi {
public:
    using KaveraApi::_simpan;
    using KaveraApi::KaveraApi;
};

// Returns a copy, so the result stays valid after the temporary list passed in by the callers is
// gone. An unknown key gives nullopt, which callers turn into a failure with QVERIFY.
std::optional<ProsesKpr> cari(const QList<ProsesKpr> &daftar, const QString &kunci)
{
    for (const ProsesKpr &p : daftar)
        if (p.kunci() == kunci)
            return p;
    return std::nullopt;
}

// Looks a step up by its id rather than its position, because ids have gaps: in simpanTahap the
// step after "4" is "8".
std::optional<TahapKpr> tahap(const ProsesKpr &p, const QString &id)
{
    for (const TahapKpr &t : p.tahap())
        if (t.id() == id)
            return t;
    return std::nullopt;
}

} // namespace

// QObject has to stay the first base, as moc requires. The sandbox environment is a private base
// that supplies the process and the sign-in used by the slots.
class KprE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;
    // Held as the test's own subclass rather than KaveraApi, since isiBank, penolakan and tunda
    // call `_simpan` directly.
    std::shared_ptr<Api> api;

    // Polls instead of looking once, so an entry that shows up only after the save has answered is
    // still found. The detail must be equal to the whole text, so callers pass the very string
    // they gave to the save.
    bool adaLog(const QString &aksi, const QString &detail)
    {
        // The day is taken once, before polling, and serves as both ends of the range, so only
        // today's entries are searched.
        const QDate hari = QDate::currentDate();
        return tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(),
                               [&](const EntriLog &e) { return e.aksi == aksi && e.detail == detail; });
        });
    }

private slots:
    // The order matters: the sandbox must be running before `masuk` can sign in, and the client
    // needs the session that returns. A failed QVERIFY2 leaves this method at once, and Qt Test
    // then runs none of the test slots.
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        data = std::make_unique<uji::FolderDataUji>();
        sesi = masuk("kpr");
        api = std::make_shared<Api>(sesi);
    }

    // The seed's files show every kind of file the screens have to show.
    void berkas_data()
    {
        // Each column must be fetched in berkas() under the same name and type. Keys come in two
        // forms: the booking without a contract has a "b" before its number, while a plain number
        // such as 81002 is a contract's.
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<StatusKpr>("status");
        QTest::addColumn<bool>("tanpaTahap");
        QTest::addColumn<int>("expired"); // days from today to the SP3K expiry; 999: none
        QTest::newRow("booking tanpa kontrak") << "11"
                                               << "b70001"
                                               << "BTN" << StatusKpr::proses << false << 999;
        QTest::newRow("sudah akad") << "11"
                                    << "81002"
                                    << "BTN" << StatusKpr::akad << false << 70;
        QTest::newRow("tanpa bank") << "11"
                                    << "b70017"
                                    << "" << StatusKpr::belum << true << 999;
        QTest::newRow("ditolak") << "14"
                                 << "81005"
                                 << "BTN" << StatusKpr::ditolak << false << 999;
        QTest::newRow("belum proses") << "17"
                                      << "b70009"
                                      << "MANDIRI" << StatusKpr::belum << false << 999;
        // The expiry day itself already counts as late: 0 days left gives telat, as -5 does, while
        // 12 days left is still proses.
        QTest::newRow("expired hari ini") << "17"
                                          << "81010"
                                          << "MANDIRI" << StatusKpr::telat << false << 0;
        QTest::newRow("expired lewat") << "17"
                                       << "b70023"
                                       << "BRI" << StatusKpr::telat << false << -5;
        QTest::newRow("expired nanti") << "20"
                                       << "81012"
                                       << "MANDIRI" << StatusKpr::proses << false << 12;
        QTest::newRow("bank tanpa tahap") << "20"
                                          << "81014"
                                          << "BCA" << StatusKpr::belum << true << 999;
    }
    void berkas()
    {
        QFETCH(QString, proyek);
        QFETCH(QString, kunci);
        QFETCH(QString, bank);
        QFETCH(StatusKpr, status);
        QFETCH(bool, tanpaTahap);
        QFETCH(int, expired);
        // Fetches the project's whole list again for each row and picks one file out of it, so a
        // row does not depend on what an earlier row fetched.
        const std::optional<ProsesKpr> p = cari(tunggu(api->fetchProsesKpr(proyek)), kunci);
        QVERIFY(p);
        QCOMPARE(p->bank(), bank);
        QCOMPARE(p->status(), status);
        QCOMPARE(p->tanpaTahap(), tanpaTahap);
        const std::optional<TahapKpr> penanda = p->sp3kExpired();
        // Two cases end up as 999 below: a file with no expiry marker, and a marker that carries
        // no date.
        const std::optional<QDateTime> tgl = penanda ? penanda->tanggal() : std::nullopt;
        // daysTo is signed, so an expiry five days ago gives -5. Counting from today keeps the
        // table free of fixed dates, provided the sandbox's seed dates move with the current day.
        QCOMPARE(tgl ? int(QDate::currentDate().daysTo(tgl->date())) : 999, expired);
    }

    void pilihan()
    {
        // Only the number of approval choices is fixed here; the banks below are compared by name.
        QCOMPARE(tunggu(api->fetchStatusApprove()).size(), 3);
        const QList<OpsiStatus> bank = tunggu(api->fetchBankKpr());
        QStringList nama;
        for (const OpsiStatus &b : bank)
            nama << b.nama;
        // The comparison covers order as well as content, and the order ignores case: "bank jatim"
        // comes before "BCA".
        QCOMPARE(nama, QStringList({"bank jatim", "BCA", "BNI", "BRI", "BSI", "BTN", "MANDIRI"}));
    }

    // A late file's next step saved done with its SP3K expiry: the step, the marker and the
    // times Kavera works out follow.
    void simpanTahap()
    {
        const std::optional<ProsesKpr> p = cari(tunggu(api->fetchProsesKpr(QStringLiteral("14"))), "81006");
        QVERIFY(p);
        // The late status is a precondition, not a result. The save below changes it, so this slot
        // passes once per freshly started sandbox.
        QCOMPARE(p->status(), StatusKpr::telat);
        const std::optional<TahapKpr> berikut = p->tahapBerikut();
        QVERIFY(berikut && berikut->sp3k());
        QCOMPARE(berikut->id(), QStringLiteral("4"));
        const QDate hari = QDate::currentDate();
        // The first argument is the approval choice: "3" comes back as "Disetujui" when the step
        // is read again. The expiry lies ten days ahead, and today is passed in as the processing
        // date.
        const FormBody body = p->bodySimpan(QStringLiteral("3"), QStringLiteral("Berkas lengkap"), hari.addDays(10),
                                            true, berikut->id(), hari);
        const QString detail = QStringLiteral("Pengajuan SP3K · Budi Santoso (C-02) · sudah proses");
        const BookingResult r = tunggu(api->simpanProsesKpr(body, detail));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(r.pesan, QStringLiteral("Data proses KPR berhasil disimpan"));

        // Reads the file from the sandbox again, so the checks below see what was stored and not
        // the object the body was built from.
        const std::optional<ProsesKpr> lagi = cari(tunggu(api->fetchProsesKpr(QStringLiteral("14"))), "81006");
        QVERIFY(lagi);
        const std::optional<TahapKpr> disimpan = tahap(*lagi, QStringLiteral("4"));
        QVERIFY(disimpan && disimpan->selesai());
        QCOMPARE(disimpan->tanggal()->date(), hari);
        QCOMPARE(disimpan->keterangan(), QStringLiteral("Berkas lengkap"));
        // The save sent the choice's id, and reading back gives its name.
        QCOMPARE(disimpan->hasil(), QStringLiteral("Disetujui"));
        QCOMPARE(lagi->sp3kExpired()->tanggal()->date(), hari.addDays(10));
        QCOMPARE(lagi->updateTerakhir()->date(), hari);
        // The next step now counts from today and is no longer late.
        QCOMPARE(lagi->tahapBerikut()->id(), QStringLiteral("8"));
        // The reference date moved to the day the previous step was done. Counted from today, the
        // difference is 0 days, which turns the status from telat to proses.
        QCOMPARE(lagi->tahapBerikut()->acuan()->date(), hari);
        QCOMPARE(lagi->tahapBerikut()->selisihHari(), 0);
        QCOMPARE(lagi->status(), StatusKpr::proses);
        QCOMPARE(lagi->teksPersen(), QStringLiteral("50%"));
        QVERIFY(adaLog(QStringLiteral("update_kpr"), detail));
    }

    void simpanTahapDitolak_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("harap");
        QTest::newRow("berkas tak dikenal")
            << QByteArray("{\"prj_id\":\"14\",\"book_id\":\"99999\",\"items\":[{\"pkp_id\":\"1\",\"pkp_nm\":\"A\"}]}")
            << "Data proses KPR tidak ditemukan";
        // Booking 70006 belongs with contract 81006, as the next row and penolakan use them.
        // Paired with 81005 it matches no file, although both numbers exist.
        QTest::newRow("kontrak lain")
            << QByteArray("{\"prj_id\":\"14\",\"book_id\":\"70006\",\"arkon_id\":\"81005\",\"items\":[]}")
            << "Data proses KPR tidak ditemukan";
        QTest::newRow("tahap bank lain")
            << QByteArray("{\"prj_id\":\"14\",\"book_id\":\"70006\",\"arkon_id\":\"81006\",\"items\":["
                          "{\"pkp_id\":\"3\",\"pkp_nm\":\"Wawancara\"}]}")
            << "Tahapan KPR tidak dikenali.";
    }
    void simpanTahapDitolak()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, harap);
        // Builds the file from handwritten JSON instead of a fetched one, which is how ids that no
        // real file combines get into the body that bodySimpan makes.
        const ProsesKpr p(Baris::dari(*json::uraiObjek(row.toStdString())));
        // All rows share the same arguments and differ only in the file behind them. No expiry is
        // given, and the step asked for is "1".
        const BookingResult r =
            tunggu(api->simpanProsesKpr(p.bodySimpan(QStringLiteral("3"), QStringLiteral("-"), std::nullopt, true,
                                                     QStringLiteral("1"), QDate::currentDate()),
                                        QStringLiteral("x")));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, harap);
    }

    // The contract without a bank gets one; everything else it holds reads as before.
    void isiBank()
    {
        const QString id = QStringLiteral("81009");
        const KontrakDetail sebelum = tunggu(api->fetchKontrakDetail(id));
        // An empty answer means there is no reason to refuse, so the contract can still be given a
        // bank.
        QVERIFY(!alasanTolakIsiBank(sebelum.kontrak));
        // The text is reused for the log lookup, which compares it in full, so both uses must
        // share this one string.
        const QString detail = QStringLiteral("Gilang Pratama (E-02) · KTR/BPM/0003 · bank MANDIRI");
        const BookingResult r = tunggu(api->simpanBankKontrak(id, QStringLiteral("3"), detail));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(r.pesan, QStringLiteral("Data kontrak berhasil diubah"));

        const KontrakDetail sesudah = tunggu(api->fetchKontrakDetail(id));
        QCOMPARE(sesudah.s("bnk_id"), QStringLiteral("3"));
        QCOMPARE(sesudah.s("bnk_nm"), QStringLiteral("MANDIRI"));
        // Walks the fields held before the save and requires each to be present afterwards with
        // the same value. Fields that appear only afterwards are not looked at.
        for (const auto &kv : sebelum.kontrak.objek()) {
            const std::string_view kunci = kv.key();
            if (kunci == "bnk_id" || kunci == "bnk_nm")
                continue;
            const boost::json::value *nilai = sesudah.kontrak.nilai(kunci);
            // Both values are written out as JSON text and compared, so a change of type, such as
            // 5 becoming "5", fails as well. The field's name is the failure message.
            QVERIFY2(nilai && json::tulis(kv.value()) == json::tulis(*nilai),
                     qPrintable(QString::fromStdString(std::string(kunci))));
        }
        QVERIFY(adaLog(QStringLiteral("isi_bank_kpr"), detail));

        // The file shows the bank and its stages.
        const std::optional<ProsesKpr> p = cari(tunggu(api->fetchProsesKpr(QStringLiteral("17"))), id);
        QVERIFY(p);
        QCOMPARE(p->bank(), QStringLiteral("MANDIRI"));
        QVERIFY(!p->tanpaTahap());

        // A second time: the fresh contract already has its bank.
        const BookingResult lagi = tunggu(api->simpanBankKontrak(id, QStringLiteral("2"), detail));
        QVERIFY(!lagi.ok);
        QCOMPARE(lagi.pesan, QStringLiteral("Kontrak sudah memakai bank MANDIRI — muat ulang Proses KPR."));
        // Kavera itself refuses it too, and an unknown contract.
        const BookingResult paksa = tunggu(
            api->_simpan(QStringLiteral("Kontrak/update"), bodyIsiBankKontrak(sesudah.kontrak, QStringLiteral("2"))));
        QCOMPARE(paksa.pesan, QStringLiteral("Kontrak sudah memiliki bank KPR."));
        const BookingResult asing =
            tunggu(api->_simpan(QStringLiteral("Kontrak/update"), FormBody{{"arkon_id", "99"}, {"bnk_id", "2"}}));
        QCOMPARE(asing.pesan, QStringLiteral("Data kontrak tidak ditemukan"));
    }

    void akadCash()
    {
        // Fetches the list on each call, so calling it before and after the save gives the two
        // states. The match is returned as a copy because the list lives only as long as the loop.
        const auto unit = [this](const QString &arkonId) -> std::optional<AkadUnit> {
            for (const AkadUnit &a : tunggu(api->fetchAkadKredit(QStringLiteral("17"))))
                if (a.arkonId() == arkonId)
                    return a;
            return std::nullopt;
        };
        const std::optional<AkadUnit> a = unit(QStringLiteral("81007"));
        QVERIFY(a && a->cash() && !a->sudahAkad());
        // The paid share is a fraction, not a percentage. A value strictly between 0 and 1 means a
        // partly paid unit, and the signing below goes through all the same.
        QVERIFY(a->persenBayar() > 0 && a->persenBayar() < 1);
        const QDate hari = QDate::currentDate();
        const BookingResult r =
            tunggu(api->simpanAkadKredit(a->bodySimpan(true, hari), QStringLiteral("Taufik Ismail · INHOUSE")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const std::optional<AkadUnit> lagi = unit(QStringLiteral("81007"));
        QVERIFY(lagi && lagi->sudahAkad());
        QCOMPARE(lagi->tanggalAkad()->date(), hari);
        // The signing must also show on the contract itself, not just in the list of units.
        QCOMPARE(tunggu(api->fetchKontrakDetail(QStringLiteral("81007"))).s("isAkad"), QStringLiteral("1"));
        QVERIFY(adaLog(QStringLiteral("akad_cash"), QStringLiteral("Taufik Ismail · INHOUSE")));

        // A unit whose contract is not made yet has no price and cannot be signed.
        const std::optional<AkadUnit> tanpaKontrak = unit(QStringLiteral("0"));
        // Units without a contract carry "0" as contract id. With a price of 0 the paid share must
        // come out as 0 too, not as a division by zero.
        QVERIFY(tanpaKontrak && tanpaKontrak->hargaJual() == 0 && tanpaKontrak->persenBayar() == 0);
        const BookingResult tolak = tunggu(api->simpanAkadKredit(tanpaKontrak->bodySimpan(true, hari), "x"));
        QCOMPARE(tolak.pesan, QStringLiteral("Data kontrak tidak ditemukan"));
    }

    // Kavera's refusals of the mortgage saves; nothing is stored.
    void penolakan_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FormBody>("body");
        QTest::addColumn<QString>("harap");
        // The item field must hold a JSON list as text; "x" does not parse as one.
        QTest::newRow("proses bukan daftar")
            << "Proses_kpr/save_all" << FormBody{{"item_proses_kpr", "x"}} << "Data proses KPR tidak valid.";
        // The list itself is well formed and names an existing file, so the refusal comes from the
        // date "kemarin", which is not one.
        QTest::newRow("proses tanpa tanggal")
            << "Proses_kpr/save_all"
            << FormBody{{"prj_id", "14"},
                        {"item_proses_kpr",
                         "[{\"book_id\":\"70006\",\"arkon_id\":\"81006\",\"items\":[{\"pkp_id\":\"1\","
                         "\"pkp_stat\":\"1\",\"pkpd_tgl\":\"kemarin\"}]}]"}}
            << "Tanggal proses tidak valid.";
        QTest::newRow("akad tanpa tanggal")
            << "Akad_kredit/save_all"
            << FormBody{{"item_akad_kredit", "[{\"arkon_id\":\"81001\",\"is_akad\":\"1\",\"tgl_akad\":\"\"}]"}}
            << "Tanggal akad tidak valid.";
        QTest::newRow("bank kas") << "Kontrak/update" << FormBody{{"arkon_id", "81007"}, {"bnk_id", "8"}}
                                  << "Bank KPR tidak ditemukan.";
        // The lone "{" is unfinished JSON. The contract and bank are given as well, so the
        // schedule is the part being refused.
        QTest::newRow("jadwal rusak") << "Kontrak/update"
                                      << FormBody{{"arkon_id", "81007"}, {"bnk_id", "2"}, {"arkon_termin_cicilan", "{"}}
                                      << "Jadwal pembayaran tidak valid.";
        QTest::newRow("kontrak selesai") << "Kontrak/update" << FormBody{{"arkon_id", "81001"}, {"bnk_id", "2"}}
                                         << "Kontrak sudah berstatus Close.";
        QTest::newRow("kontrak dialihkan") << "Kontrak/update" << FormBody{{"arkon_id", "81004"}, {"bnk_id", "2"}}
                                           << "Kontrak sudah berstatus Peralihan.";
    }
    void penolakan()
    {
        QFETCH(QString, path);
        QFETCH(FormBody, body);
        QFETCH(QString, harap);
        // Posts the body as written. In a full run akadCash has already signed 81007, and the
        // messages expected for that contract must hold regardless.
        const BookingResult r = tunggu(api->_simpan(path, body));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, harap);
    }

    // The hook holds the step saves and the contract update.
    void tunda()
    {
        // Asks the sandbox to hold its answers for 800 ms. The limits below are 750 ms, which
        // leaves 50 ms for timer inaccuracy.
        QVERIFY(sandbox.tunda(800));
        QElapsedTimer jam;
        jam.start();
        // The answer is ignored because only the time counts. An empty list gives the sandbox no
        // step to change.
        tunggu(api->simpanProsesKpr(FormBody{{"item_proses_kpr", "[]"}}, QStringLiteral("x")));
        QVERIFY(jam.elapsed() >= 750);
        // Restarted so the second request has to be held by itself and cannot pass on the time the
        // first one took.
        jam.restart();
        tunggu(api->_simpan(QStringLiteral("Kontrak/update"), FormBody{{"arkon_id", "99"}}));
        QVERIFY(jam.elapsed() >= 750);
        // Sets the delay back to zero so that requests made after this slot are not held.
        QVERIFY(sandbox.tunda(0));
    }
};

// Supplies main() with the application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(KprE2eTest)
#include "kpr_e2e_test.moc"
