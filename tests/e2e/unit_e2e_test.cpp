// Units and construction progress end to end: the real client against the real sandbox process,
// as the sales admin: the stock with its statuses and odd units, one unit, the unit form's lists,
// a new unit (refused twice, then added, then offered in the sales picker), an edit that keeps
// status and price, a save held past its time-out, and the progress report with its work orders,
// foremen and the rows that name no unit.
#include <QObject>
#include <QSet>
#include <QTest>

#include <algorithm>

#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/teknik.h"
#include "models/unit.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

const QString kProyek = QStringLiteral("11");

class ApiUji : public KaveraApi {
public:
    using KaveraApi::_simpanUnit;
    using KaveraApi::KaveraApi;
};

const UnitStok *cari(const QList<UnitStok> &daftar, const QString &blok)
{
    const auto it = std::find_if(daftar.begin(), daftar.end(), [&](const UnitStok &u) { return u.blok() == blok; });
    return it == daftar.end() ? nullptr : &*it;
}

FormUnit formBaru(const QString &cluster, const QString &blok)
{
    FormUnit f;
    f.proyekId = kProyek;
    f.kategoriId = QStringLiteral("1");
    f.tipe = QStringLiteral("Tipe 45/90");
    f.cluster = cluster;
    f.blok = blok;
    f.luasBangunan = QStringLiteral("45");
    f.luasTanah = QStringLiteral("72.5");
    f.subkategoriId = QStringLiteral("11");
    f.tag = QStringLiteral("2,4");
    return f;
}

} // namespace

class UnitE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<ApiUji> api;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk("penjualan");
        api = std::make_shared<ApiUji>(sesi);
    }

    void stok()
    {
        const QList<UnitStok> d = tunggu(api->fetchUnitStok(kProyek));
        QVERIFY(d.size() >= 20);
        QVERIFY(std::all_of(d.begin(), d.end(), [](const UnitStok &u) { return u.proyekId() == kProyek; }));
        // The odd ones: no cluster, a status outside the list, price 0, three tags with "#fff".
        QVERIFY(cari(d, QStringLiteral("K-01"))->teks("sprop_cluster").isEmpty());
        QCOMPARE(cari(d, QStringLiteral("M-21"))->teks("prop_status"), QStringLiteral("9"));
        QCOMPARE(cari(d, QStringLiteral("M-22"))->harga(), 0);
        const QList<TagStok> tag = cari(d, QStringLiteral("M-23"))->tags();
        QCOMPARE(tag.size(), 3);
        QCOMPARE(tag.at(1).warna, std::nullopt);
        // The statuses follow the seed's bookings and contracts.
        QSet<QString> status;
        for (const UnitStok &u : d)
            status.insert(u.teks("prop_status"));
        QVERIFY(status.contains(u"0"_qs) && status.contains(u"1"_qs) && status.contains(u"2"_qs));

        QStringList s;
        for (const StatusStok &x : tunggu(api->fetchStatusStok()))
            s.append(x.id + u':' + x.label);
        QCOMPARE(s, QStringList({"0:Open", "3:Reservasi", "1:Booking", "2:Terjual"}));

        QCOMPARE(tunggu(api->fetchUnitStokSatu(QStringLiteral("5001"))).blok(), QStringLiteral("A-01"));
        QCOMPARE(pesan(api->fetchUnitStokSatu(QStringLiteral("4999"))), QStringLiteral("Unit tidak ditemukan."));
    }

    void pilihanForm()
    {
        const QList<PilihanUnit> kategori = tunggu(api->fetchKategoriUnit(kProyek));
        QCOMPARE(kategori.size(), 1); // the project of one category
        QCOMPARE(kategori.first().label, QStringLiteral("Rumah"));
        const QList<PilihanUnit> sub = tunggu(api->fetchSubkategoriUnit());
        QCOMPARE(sub.first(), (PilihanUnit{QStringLiteral("0"), QStringLiteral("-")}));
        const QStringList cluster = tunggu(api->fetchClusterUnit(kProyek));
        QVERIFY(cluster.contains(u"ANGGREK"_qs) && cluster.contains(u"MELATI"_qs));
        QVERIFY(!cluster.contains(QString()));
        QVERIFY(std::all_of(cluster.begin(), cluster.end(), [](const QString &c) { return c == c.trimmed(); }));
        // Project 17 sends one type id as a number and one name with blanks.
        QStringList tipe;
        for (const PilihanUnit &p : tunggu(api->fetchTipeUnit(QStringLiteral("17"), QStringLiteral("3"))))
            tipe.append(p.id + u'=' + p.label);
        QCOMPARE(tipe, QStringList({"303=Kavling 150"}));
        for (const PilihanUnit &p : tunggu(api->fetchTipeUnit(QStringLiteral("17"), QStringLiteral("1"))))
            QCOMPARE(p.label, p.label.trimmed());
    }

    // Refused (a block of the cluster, no type), then added as Open and offered to the sales form.
    void tambahDanUbah()
    {
        BookingResult r = tunggu(api->simpanUnit(formBaru(QStringLiteral("ANGGREK"), QStringLiteral("a-01"))));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Blok A-01 di cluster Anggrek sudah ada."));
        FormUnit tanpaTipe = formBaru(QStringLiteral("ANGGREK"), QStringLiteral("A-90"));
        tanpaTipe.tipe.clear();
        QCOMPARE(tunggu(api->simpanUnit(tanpaTipe)).pesan, QStringLiteral("Tipe unit wajib dipilih."));

        r = tunggu(api->simpanUnit(formBaru(QStringLiteral("ANGGREK"), QStringLiteral("A-90"))));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const QList<UnitStok> stok = tunggu(api->fetchUnitStok(kProyek));
        const UnitStok *baru = cari(stok, QStringLiteral("A-90"));
        QVERIFY(baru);
        QVERIFY(baru->tersedia());
        QCOMPARE(baru->luas(), QStringLiteral("45/72,5"));
        QCOMPARE(baru->tags().size(), 2);
        const QList<Unit> jual = tunggu(api->fetchUnitTersedia(kProyek));
        QVERIFY(std::any_of(jual.begin(), jual.end(), [&](const Unit &u) { return u.id == baru->id(); }));

        // An edit of a booked seed unit keeps its status, price and location.
        const UnitStok lama = tunggu(api->fetchUnitStokSatu(QStringLiteral("5001")));
        FormUnit ubah = formBaru(lama.teks("sprop_cluster"), lama.blok());
        ubah.luasTanah = QStringLiteral("80");
        r = tunggu(api->simpanUnit(ubah, lama));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const UnitStok kini = tunggu(api->fetchUnitStokSatu(QStringLiteral("5001")));
        QCOMPARE(kini.luasTanah(), 80.0);
        QCOMPARE(kini.teks("prop_status"), lama.teks("prop_status"));
        QCOMPARE(kini.harga(), lama.harga());
        QCOMPARE(kini.lokasi(), lama.lokasi());
        // An unknown unit is refused.
        const UnitStok hantu(Baris::dari(boost::json::object{{"sprop_id", "4999"}, {"prj_id", "11"}}));
        QCOMPARE(tunggu(api->simpanUnit(ubah, hantu)).pesan, QStringLiteral("Unit tidak ditemukan."));
    }

    // A create Kavera holds past the client's time-out: the outcome is unknown, and the unit is
    // there once the sandbox lets it through.
    void tambahTertahan()
    {
        QVERIFY(sandbox.tunda(2500));
        const BookingResult r =
            tunggu(api->_simpanUnit(formBaru(QStringLiteral("MELATI"), QStringLiteral("M-90")), std::nullopt, 1));
        QVERIFY(sandbox.tunda(0));
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QVERIFY(uji::tungguSampai(
            [&] {
                KaveraApi segar(sesi);
                QCoro::Task<QList<UnitStok>> t = segar.fetchUnitStok(kProyek);
                return cari(tunggu(std::move(t)), QStringLiteral("M-90")) != nullptr;
            },
            10000));
    }

    void progres()
    {
        const QList<ProgresUnit> d = tunggu(api->fetchProgresUnit(kProyek));
        QVERIFY(d.size() >= 20);
        QVERIFY(std::all_of(d.begin(), d.end(), [](const ProgresUnit &p) { return p.valid(); }));
        QSet<QString> spk;
        int tanpaSpk = 0, belum = 0, basi = 0, lebih = 0, banyakUpdate = 0, denganMandor = 0;
        for (const ProgresUnit &p : d) {
            if (p.spk().isEmpty())
                ++tanpaSpk;
            else
                spk.insert(p.spk());
            if (!p.tanggal())
                ++belum;
            if (p.hariSejakUpdate().value_or(0) >= 30)
                ++basi;
            if (p.progres() > 100)
                ++lebih;
            for (const PekerjaanUnit &k : p.pekerjaan())
                if (k.jumlahUpdate >= 2)
                    ++banyakUpdate;
            if (!p.mandor().isEmpty())
                ++denganMandor;
            QVERIFY(!p.mandor().contains(u"  "_qs));
        }
        QVERIFY(spk.size() >= 3);
        QVERIFY(tanpaSpk > 0);
        QVERIFY(belum > 0);
        QVERIFY(basi > 0);
        QVERIFY(lebih > 0);
        QVERIFY(banyakUpdate > 0);
        QVERIFY(denganMandor > 0);
    }
};

QTEST_GUILESS_MAIN(UnitE2eTest)
#include "unit_e2e_test.moc"
