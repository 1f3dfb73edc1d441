// The sandbox's projects and approval officials, driven over loopback through the client's
// master reads and saves: the seed's odd rows, the project teams, a project saved through the master page in the
// access lists, Kavera's refusals with nothing stored, the officials' grants and revocations,
// the password kept away from every answer, and the refusal hook on the n-th revocation.
#include <QObject>
#include <QTest>

#include <memory>

#include <QCryptographicHash>

#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/data_master.h"
#include "models/tim_proyek.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Signs in to a running sandbox and checks what it answers, mostly through the one `admin` client
// that `initTestCase` sets up. The helpers send a read or a save, `tunggu` turns the pending call
// into its result, and each write is judged by reading the data back. The cases share one sandbox
// and Qt Test runs them in declaration order, so the reads of seed counts must stay ahead of the
// cases that write. `proyekSimpanHapus` removes its project again, while `pejabatTulis` leaves
// employee 1006 with fewer grants and `pejabatKaryawanBaru` leaves an employee and an official
// behind.
const QString jalurSimpan = QStringLiteral("Ctrl_210_proyek/simpanData_v2");

// Scans in order and returns a copy of the first row whose text under `kunci` equals `nilai`, with
// case counting. No match gives `nullopt`, so a caller that dereferences the result at once relies
// on the row being there.
std::optional<RekMaster> cari(const QList<RekMaster> &baris, const char *kunci, const QString &nilai)
{
    for (const RekMaster &r : baris)
        if (r.s(kunci) == nilai)
            return r;
    return std::nullopt;
}

// Writes the stored value back as JSON, so the text `"true"` and the truth value `true` stay
// distinct, which a plain text read could hide. A missing key gives a marker instead of an empty
// text, so a failed comparison shows the cause.
QString teksJson(const RekMaster &r, const char *kunci)
{
    const boost::json::value *v = r.nilai(kunci);
    return v ? QString::fromStdString(json::tulis(*v)) : QStringLiteral("<tidak ada>");
}

// Only code and name vary. The fixed company id 2 and the town Pasuruan are what
// `proyekSimpanHapus` later looks for in the list row, so a change here has to be matched there.
NilaiIsian proyekBaru(const QString &kode, const QString &nama)
{
    return {{QStringLiteral("prj_kd"), kode},
            {QStringLiteral("prj_nm"), nama},
            {QStringLiteral("prsh_id"), QStringLiteral("2")},
            {QStringLiteral("prj_add1"), QStringLiteral("Pasuruan")},
            {QStringLiteral("prj_general"), QStringLiteral("0")},
            {QStringLiteral("prj_close"), QStringLiteral("0")}};
}

} // namespace

// `QObject` has to stay the first base class, because moc requires it.
class MasterProyekSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::shared_ptr<KaveraApi> admin;

    // Signs in anew on every call, so the client acts with the rights of `akun`; only the `admin`
    // client is kept between cases.
    std::shared_ptr<KaveraApi> api(const QString &akun) { return std::make_shared<KaveraApi>(masuk(akun)); }
    // `kunci` names the part of the answer that holds the rows, and it differs by path:
    // `daftarProyek`, `daftarPejabat`, `list_data` or plain `data`.
    QList<RekMaster> daftar(KaveraApi &a, const QString &path, FormBody fields, const QString &kunci)
    {
        return tunggu(a.daftarMaster(path, std::move(fields), kunci));
    }
    // Asks the server again on each call, so a comparison after a save sees the stored state and
    // not an earlier copy. The blank `nama` leaves the list whole: the seed's five projects come
    // back.
    QList<RekMaster> proyekMaster()
    {
        return daftar(*admin, QStringLiteral("Ctrl_210_proyek/ctrl_210_proyek_list"),
                      FormBody{{QStringLiteral("nama"), QString()}}, QStringLiteral("daftarProyek"));
    }
    // The id goes in twice because the posted field and the key inside the record have different
    // names: `id` against `prj_id` for projects, `kry_id` against `idkaryawan` for officials.
    // Cases that expect a refusal call `rincianMaster` directly, since they need the error message
    // and not a record.
    RekMaster rincian(const QString &path, const QString &field, const QString &kunciId, const QString &id)
    {
        return tunggu(admin->rincianMaster(path, FormBody{{field, id}}, QStringLiteral("data"), kunciId, id));
    }
    // Sorted, so that a whole list can be compared whatever order the server sends, as with BPM,
    // GAR, TSN for the cashier. Each call signs in again, so it reflects projects added or deleted
    // since the last one.
    QStringList akses(const QString &akun)
    {
        QStringList nama;
        for (const Proyek &p : tunggu(api(akun)->fetchProyekAkses()))
            nama << p.kode;
        nama.sort();
        return nama;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test skips the other cases when this one fails, so none of them runs with `admin`
        // unset.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        admin = api(QStringLiteral("admin"));
    }

    // List rows carry fewer keys than the full record; the full records hold the seed's odd
    // fields: additional data with entries, none at all, and the fields no form shows.
    void proyekBenih()
    {
        const QList<RekMaster> baris = proyekMaster();
        QCOMPARE(baris.size(), 5);
        const RekMaster gar = *cari(baris, "prj_kd", QStringLiteral("GAR"));
        QCOMPARE(gar.s("kota_nm"), QStringLiteral("Sidoarjo"));
        QVERIFY(!gar.ada("detail") && !gar.ada("prj_add2"));
        // Only the end of the address is compared, which keeps the check independent of where the
        // sandbox listens. The full record below holds the bare file name under `prj_gmbr`.
        QVERIFY(gar.s("prj_gmbr_url").endsWith(u"/assets/images/logo-gar.png"));

        const RekMaster penuh = rincian(QStringLiteral("Ctrl_210_proyek/editProyek"), QStringLiteral("id"),
                                        QStringLiteral("prj_id"), QStringLiteral("11"));
        QCOMPARE(penuh.s("prj_add2"), QStringLiteral("Perumahan subsidi dan komersial"));
        QCOMPARE(penuh.s("prj_add7"), QStringLiteral("HGB induk 12/2019"));
        QCOMPARE(penuh.s("prj_gmbr"), QStringLiteral("logo-gar.png"));
        // The additional data is nested: `detail` is a list of groups and each group keeps its
        // entries in `prjd_data`. GAR's first group has two.
        QCOMPARE(penuh.l("detail").first().l("prjd_data").size(), 2);
        const RekMaster tsn = rincian(QStringLiteral("Ctrl_210_proyek/editProyek"), QStringLiteral("id"),
                                      QStringLiteral("prj_id"), QStringLiteral("14"));
        QVERIFY(!tsn.ada("detail"));
        // `uji::pesan` takes the pending call itself and yields the message of its failure, so the
        // call must not be passed through `tunggu` first.
        QCOMPARE(
            uji::pesan(admin->rincianMaster(QStringLiteral("Ctrl_210_proyek/editProyek"),
                                            FormBody{{QStringLiteral("id"), QStringLiteral("999")}},
                                            QStringLiteral("data"), QStringLiteral("prj_id"), QStringLiteral("999"))),
            QStringLiteral("Data tidak ditemukan"));
        const QList<RekMaster> prsh = daftar(*admin, QStringLiteral("Ctrl_11800_list/list_perusahaan_2"), FormBody(),
                                             QStringLiteral("daftarPerusahaan"));
        QCOMPARE(prsh.size(), 3);
    }

    // The teams of GAR, TSN and BPM, sent with ids as numbers and texts, a repeated member and
    // a row without one; PNG has none. Every member is an employee of the employee list, and
    // every member with an account may open the project.
    void timBenih()
    {
        const TimProyek tim = tunggu(admin->fetchTimProyek());
        // List comparison depends on order, so this also fixes the order in which members are
        // given: 1301 stands before 1005. A member sent twice must appear once.
        const QStringList staf{"1001", "1002", "1003", "1004", "1301", "1005", "1006"};
        QCOMPARE(tim.proyek(), QStringList({"11", "14", "17"}));
        QCOMPARE(tim.anggota(QStringLiteral("11")), staf);
        QCOMPARE(tim.anggota(QStringLiteral("14")), staf);
        // Marketing's 1002 is missing here and 1302 is added, so BPM's team is not simply a copy
        // of the other two.
        QCOMPARE(tim.anggota(QStringLiteral("17")),
                 QStringList({"1001", "1003", "1004", "1301", "1302", "1005", "1006"}));
        QVERIFY(!tim.adaTim(QStringLiteral("20")));

        QSet<QString> karyawan;
        for (const Baris &b : tunggu(admin->fetchKaryawan()))
            karyawan.insert(baca::sMentah(b, "kry_id"));
        const QHash<QString, QString> kode{{"11", "GAR"}, {"14", "TSN"}, {"17", "BPM"}};
        // Employees 1301 and 1302 have no account here. The loop still checks that they are
        // employees, then skips the access check for them.
        const QHash<QString, QString> akun{{"1001", "kasir"}, {"1002", "marketing"}, {"1003", "kpr"},
                                           {"1004", "legal"}, {"1005", "pm"},        {"1006", "manajer"}};
        QHash<QString, QStringList> aksesAkun;
        for (const QString &p : tim.proyek()) {
            for (const QString &k : tim.anggota(p)) {
                QVERIFY2(karyawan.contains(k), qPrintable(k));
                if (!akun.contains(k))
                    continue;
                // Keeps the access list per employee, because `akses` signs in on each call. The
                // three teams hold 17 memberships with an account, but six sign-ins are enough.
                if (!aksesAkun.contains(k))
                    aksesAkun[k] = akses(akun[k]);
                // Checks one direction only: a team member must be able to open the project. An
                // account may open further projects without being in their teams, as 1002 shows if
                // it can open BPM.
                QVERIFY2(aksesAkun[k].contains(kode[p]), qPrintable(akun[k] + u' ' + kode[p]));
            }
        }
    }

    // A project saved through the master page is in the one table: its list, its record and the
    // access list of the accounts that open every project; an edit stores what it sends. A code
    // in use and a project with units are refused with nothing stored.
    void proyekSimpanHapus()
    {
        // Confirms the starting state, so that GRB showing up later can only come from the save
        // below.
        QVERIFY(!akses(QStringLiteral("admin")).contains(u"GRB"));
        // `std::nullopt` stands where a change passes the stored record, which marks this save as
        // an add.
        BookingResult r = tunggu(admin->simpanMasterMultipart(
            jalurSimpan, bodyProyek(std::nullopt, proyekBaru(QStringLiteral("GRB"), QStringLiteral("Griya Bahari"))),
            QStringLiteral("Tambah proyek Griya Bahari")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const std::optional<RekMaster> baru = cari(proyekMaster(), "prj_kd", QStringLiteral("GRB"));
        QVERIFY(baru);
        // The form sent only company id 2, so the name in the list row was looked up from it.
        QCOMPARE(baru->s("prsh_nm"), QStringLiteral("PT Kencana Land Holding"));
        QCOMPARE(baru->s("kota_nm"), QStringLiteral("Pasuruan"));
        QVERIFY(akses(QStringLiteral("admin")).contains(u"GRB"));
        QVERIFY(akses(QStringLiteral("manajer")).contains(u"GRB"));
        // The cashier still sees exactly the three projects from before: a new project reaches the
        // accounts that open every project, not those limited to certain ones.
        QCOMPARE(akses(QStringLiteral("kasir")),
                 QStringList({QStringLiteral("BPM"), QStringLiteral("GAR"), QStringLiteral("TSN")}));

        // The id is taken from the list, because the save result is used here only for success and
        // message.
        const QString id = baru->s("prj_id");
        RekMaster rek =
            rincian(QStringLiteral("Ctrl_210_proyek/editProyek"), QStringLiteral("id"), QStringLiteral("prj_id"), id);
        // `proyekBaru` names no `detail`, yet the stored record has one that begins with the
        // `pemegang_saham` group. The raw text is compared, so the key order inside the group
        // counts too.
        QVERIFY(teksJson(rek, "detail").startsWith(u"[{\"prjd_kd\":\"pemegang_saham\","));
        NilaiIsian ubah = proyekBaru(QStringLiteral("GRB"), QStringLiteral("Griya Bahari II"));
        // The same path serves add and change; here the record just read goes in with the new
        // values, and the project keeps its id, as the next lookup by `prj_id` shows.
        r = tunggu(admin->simpanMasterMultipart(jalurSimpan, bodyProyek(rek, ubah), QStringLiteral("Ubah")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(cari(proyekMaster(), "prj_id", id)->s("prj_nm"), QStringLiteral("Griya Bahari II"));

        // Refusals store nothing.
        r = tunggu(admin->simpanMasterMultipart(
            jalurSimpan, bodyProyek(rek, proyekBaru(QStringLiteral("gar"), QStringLiteral("Lain"))), QString()));
        // The code sent was `gar` while the seed holds `GAR`, so the check for a used code ignores
        // case.
        QCOMPARE(r.pesan, QStringLiteral("Kode proyek sudah digunakan."));
        // The refused save also carried the name "Lain". Finding the earlier name shows that no
        // part of it was stored.
        QCOMPARE(cari(proyekMaster(), "prj_id", id)->s("prj_nm"), QStringLiteral("Griya Bahari II"));
        r = tunggu(admin->simpanMaster(QStringLiteral("Ctrl_210_proyek/ctrl_210_proyek_delete"),
                                       FormBody{{QStringLiteral("idprj"), QStringLiteral("11")}}, QString()));
        QCOMPARE(r.pesan, QStringLiteral("Proyek masih memiliki unit, tidak dapat dihapus."));
        // Five seed projects plus GRB make six, so project 11 is still there after the refused
        // delete.
        QCOMPARE(proyekMaster().size(), 6);

        r = tunggu(admin->simpanMaster(QStringLiteral("Ctrl_210_proyek/ctrl_210_proyek_delete"),
                                       FormBody{{QStringLiteral("idprj"), id}}, QStringLiteral("Hapus")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(proyekMaster().size(), 5);
        QVERIFY(!akses(QStringLiteral("admin")).contains(u"GRB"));
    }

    // The officials of the seed: grants as text in any case and as JSON truth, a grant without
    // an entry id, kinds a record does not list, and an official without any.
    void pejabatBenih()
    {
        const QList<RekMaster> baris = daftar(*admin, QStringLiteral("Ctrl_11102_approval/list_pejabat_approval"),
                                              FormBody(), QStringLiteral("daftarPejabat"));
        QCOMPARE(baris.size(), 3);
        // The list counts three entries for 1006 while the full record below has four. The
        // difference matches the one kind whose `can_approve` is `"false"`.
        QCOMPARE(cari(baris, "idkaryawan", QStringLiteral("1006"))->l("detail_approval").size(), 3);
        QCOMPARE(cari(baris, "idkaryawan", QStringLiteral("1005"))->l("detail_approval").size(), 0);
        const RekMaster hendra = rincian(QStringLiteral("Ctrl_11102_approval/show_pejabat"), QStringLiteral("kry_id"),
                                         QStringLiteral("idkaryawan"), QStringLiteral("1006"));
        QCOMPARE(hendra.s("namakaryawan"), QStringLiteral("Hendra Wijaya"));
        // Compared as raw JSON because the mix of types is the point: `"true"`, `"TRUE"` and
        // `true` all occur, and the entry ids are text, except 9003, which is a number. Reading
        // the fields as text would lose that.
        QCOMPARE(
            teksJson(hendra, "detail"),
            QStringLiteral("[{\"jenis_nama\":\"booking\",\"deskripsi\":\"Menyetujui booking unit baru\","
                           "\"can_approve\":\"true\",\"pjbt_id\":\"9001\"},{\"jenis_nama\":\"kontrak\","
                           "\"deskripsi\":\"Menyetujui kontrak & perubahan jadwal bayar\",\"can_approve\":\"TRUE\","
                           "\"pjbt_id\":\"9002\"},{\"jenis_nama\":\"pembatalan\",\"deskripsi\":\"Menyetujui "
                           "pembatalan & pengembalian dana\",\"can_approve\":\"false\",\"pjbt_id\":\"\"},"
                           "{\"jenis_nama\":\"KPR\",\"deskripsi\":\"Menyetujui berkas KPR ke bank\","
                           "\"can_approve\":true,\"pjbt_id\":9003}]"));
        const RekMaster yoga = rincian(QStringLiteral("Ctrl_11102_approval/show_pejabat"), QStringLiteral("kry_id"),
                                       QStringLiteral("idkaryawan"), QStringLiteral("1007"));
        QCOMPARE(yoga.l("detail").size(), 2);
        // `QCOMPARE` treats a null and an empty `QString` as equal, so this only says that there
        // is no id to send.
        QCOMPARE(yoga.l("detail").first().kirim("pjbt_id"), QString());
        // Six kinds exist, but the records above list four and two. A record therefore can't be
        // used as the full list of kinds.
        QCOMPARE(
            daftar(*admin, QStringLiteral("Ctrl_11102_approval/get_approval_jenis"), FormBody(), QStringLiteral("data"))
                .size(),
            6);
    }

    // An add keeps the password as MD5 only and no answer carries it; a change grants and
    // revokes by the kinds sent; a revoked entry id is refused; the hook refuses the n-th
    // revocation once.
    void pejabatTulis()
    {
        const QString sandi = QStringLiteral("Rahasia#77");
        BookingResult r =
            tunggu(admin->simpanMasterMultipart(QStringLiteral("Ctrl_11102_approval/create_pejabat"),
                                                bodyPejabat({QStringLiteral("booking"), QStringLiteral("KPR")},
                                                            QStringLiteral("1004"), QStringLiteral("andi.app"), sandi),
                                                QStringLiteral("Tambah pejabat approval Andi Saputra")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QVERIFY(!r.pesan.contains(sandi));
        // Same employee, different user name: the refusal goes by the employee, so one person
        // can't be registered twice under two names.
        r = tunggu(admin->simpanMasterMultipart(
            QStringLiteral("Ctrl_11102_approval/create_pejabat"),
            bodyPejabat({QStringLiteral("booking")}, QStringLiteral("1004"), QStringLiteral("lain"), sandi),
            QString()));
        QCOMPARE(r.pesan, QStringLiteral("Karyawan sudah terdaftar sebagai pejabat approval."));

        RekMaster andi = rincian(QStringLiteral("Ctrl_11102_approval/show_pejabat"), QStringLiteral("kry_id"),
                                 QStringLiteral("idkaryawan"), QStringLiteral("1004"));
        // The whole record is turned into text, so the password or its hash would be found under
        // whatever key it appeared.
        const QString semua = QString::fromStdString(json::tulis(boost::json::value(andi.objek())));
        QVERIFY(!semua.contains(sandi));
        QVERIFY(!semua.contains(
            QString::fromLatin1(QCryptographicHash::hash(sandi.toUtf8(), QCryptographicHash::Md5).toHex())));
        // Taken before the revocation below and not read again, so these entries still carry the
        // booking grant and its id when they are handed to the change.
        const QList<RekMaster> entri = andi.l("detail");
        QCOMPARE(entri.size(), 2);
        const QString idBooking = entri.first().s("pjbt_id");
        QVERIFY(!idBooking.isEmpty());

        // Revoke booking, then change: booking false, KPR kept, kontrak newly granted.
        const auto cabut = [&](const QString &pjbt, const QString &kry = QStringLiteral("1004")) {
            // Employee 1004 is the default; the hook check further down passes 1006 instead.
            return tunggu(admin->simpanMaster(
                QStringLiteral("Ctrl_11102_approval/delete_pejabat"),
                FormBody{{QStringLiteral("kry_id"), kry}, {QStringLiteral("pjbt_id"), pjbt}}, QStringLiteral("Cabut")));
        };
        QVERIFY(cabut(idBooking).ok);
        // Repeating the same id shows that the first call really removed the entry.
        QCOMPARE(cabut(idBooking).pesan, QStringLiteral("Data approval tidak ditemukan"));
        // `std::nullopt` sends no new password with the change. The kinds named are the full
        // wanted set, so booking, which is left out, must end up not granted even though `entri`
        // still lists it.
        r = tunggu(admin->simpanMasterMultipart(QStringLiteral("Ctrl_11102_approval/update_pejabat"),
                                                bodyPejabat({QStringLiteral("KPR"), QStringLiteral("kontrak")},
                                                            QStringLiteral("1004"), QStringLiteral("andi.app2"),
                                                            std::nullopt, entri),
                                                QStringLiteral("Ubah")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        andi = rincian(QStringLiteral("Ctrl_11102_approval/show_pejabat"), QStringLiteral("kry_id"),
                       QStringLiteral("idkaryawan"), QStringLiteral("1004"));
        QCOMPARE(andi.s("username"), QStringLiteral("andi.app2"));
        QStringList diberi;
        for (const RekMaster &e : andi.l("detail"))
            diberi << e.s("jenis_nama") + u'=' + e.s("can_approve");
        // The revoked kind stays in the record as `false` instead of disappearing, and kontrak is
        // added after the existing entries.
        QCOMPARE(diberi.join(u','), QStringLiteral("booking=false,KPR=true,kontrak=true"));

        // The hook refuses the second revocation from now on; the first goes through.
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Ctrl_11102_approval/delete_pejabat"), 2,
                                   QStringLiteral("Server sibuk")));
        // The hook counts from the moment it is set, so the two revocations already sent for 1004
        // don't count. For 1006, 9001 is the first and passes, 9002 is the second and is refused.
        const QString hendra = QStringLiteral("1006");
        QVERIFY(cabut(QStringLiteral("9001"), hendra).ok);
        QCOMPARE(cabut(QStringLiteral("9002"), hendra).pesan, QStringLiteral("Server sibuk"));
        // Sending 9002 again succeeds, which proves two things: the hook refuses once only, and
        // the refused call changed nothing, because an id already revoked would be answered with
        // "Data approval tidak ditemukan".
        QVERIFY(cabut(QStringLiteral("9002"), hendra).ok);

        // Takes only the employee id and removes the official as a whole, so the read that follows
        // finds no record at all, not one with every kind at `false`.
        r = tunggu(admin->simpanMaster(QStringLiteral("Ctrl_11102_approval/delete_multiple_pejabat"),
                                       FormBody{{QStringLiteral("kry_id"), QStringLiteral("1004")}},
                                       QStringLiteral("Hapus")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(uji::pesan(admin->rincianMaster(QStringLiteral("Ctrl_11102_approval/show_pejabat"),
                                                 FormBody{{QStringLiteral("kry_id"), QStringLiteral("1004")}},
                                                 QStringLiteral("data"), QStringLiteral("idkaryawan"),
                                                 QStringLiteral("1004"))),
                 QStringLiteral("Data tidak ditemukan"));
    }

    // An employee saved through the employee page can be made an official at once: the
    // officials read the one employee table, not the seed.
    void pejabatKaryawanBaru()
    {
        BookingResult r = tunggu(admin->simpanMaster(QStringLiteral("Karyawan/create"),
                                                     FormBody{{QStringLiteral("nik"), QStringLiteral("KRS-3001")},
                                                              {QStringLiteral("nama"), QStringLiteral("Sinta Baru")},
                                                              {QStringLiteral("jabatan_id"), QStringLiteral("3")},
                                                              {QStringLiteral("jabatan"), QStringLiteral("KASIR")}},
                                                     QStringLiteral("Tambah karyawan Sinta Baru")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const QList<RekMaster> karyawan = daftar(*admin, QStringLiteral("Karyawan/getAll"),
                                                 FormBody{{QStringLiteral("status"), QStringLiteral("0")},
                                                          {QStringLiteral("nama"), QString()},
                                                          {QStringLiteral("is_aktif"), QString()},
                                                          {QStringLiteral("is_all"), QString()},
                                                          {QStringLiteral("sumber"), QString()}},
                                                 QStringLiteral("list_data"));
        // The new employee is found by name, since the server assigns the id; the name must
        // therefore stay unique among the employees.
        const std::optional<RekMaster> sinta = cari(karyawan, "kry_nm", QStringLiteral("Sinta Baru"));
        QVERIFY(sinta);
        const QString id = sinta->s("kry_id");

        r = tunggu(admin->simpanMasterMultipart(
            QStringLiteral("Ctrl_11102_approval/create_pejabat"),
            bodyPejabat({QStringLiteral("booking")}, id, QStringLiteral("sinta.app"), QStringLiteral("Rahasia#1")),
            QStringLiteral("Tambah pejabat approval Sinta Baru")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const RekMaster pejabat = rincian(QStringLiteral("Ctrl_11102_approval/show_pejabat"), QStringLiteral("kry_id"),
                                          QStringLiteral("idkaryawan"), id);
        // The add sent only the employee id, not name, position or code. All three come from the
        // employee row, where the `nik` KRS-3001 reads back as `kode`.
        QCOMPARE(pejabat.s("namakaryawan"), QStringLiteral("Sinta Baru"));
        QCOMPARE(pejabat.s("jabatan"), QStringLiteral("KASIR"));
        QCOMPARE(pejabat.s("kode"), QStringLiteral("KRS-3001"));

        // An id the employee table lacks is still refused.
        r = tunggu(admin->simpanMasterMultipart(QStringLiteral("Ctrl_11102_approval/create_pejabat"),
                                                bodyPejabat({QStringLiteral("booking")}, QStringLiteral("987654"),
                                                            QStringLiteral("hantu"), QStringLiteral("Rahasia#1")),
                                                QString()));
        QCOMPARE(r.pesan, QStringLiteral("Karyawan tidak ditemukan."));
    }
};

// Runs without a GUI application, yet still provides the core application that Qt's event loop
// needs. The include after it is required because the `Q_OBJECT` class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(MasterProyekSandboxTest)
#include "master_proyek_test.moc"
