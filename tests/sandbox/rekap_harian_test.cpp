// The sandbox's receipts of today in Griya Asri, as the end-of-day recap reads them: booking fees
// (one of a booking the booking list lacks), payments (sen, no receipt number, a renamed type
// without areas, a fine), deposits (one of three terms, one at midnight, one a minute before),
// the accounts' holder line and a project without a city.
#include <QDate>
#include <QObject>
#include <QTest>

#include <boost/json.hpp>

#include <algorithm>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "models/titipan.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::cari;
using uji::daftar;
using uji::objek;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

const QString kGar = QStringLiteral("11");

QByteArray periode(const QDate &dari, const QDate &sampai)
{
    return "prj_id=11&is_periode=1&tanggal_awal=" + dari.toString(Qt::ISODate).toUtf8() +
           "&tanggal_akhir=" + sampai.toString(Qt::ISODate).toUtf8();
}

QStringList kolom(const bj::array &a, std::string_view kunci)
{
    QStringList h;
    for (const bj::value &v : a)
        h.append(teks(v.as_object(), kunci));
    return h;
}

} // namespace

class SandboxRekapHarianTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession kasir;
    QDate hariIni;

    bj::array baca(const QString &path, const QByteArray &isian, std::string_view kunci)
    {
        const bj::object o = objek(kirimKavera(kasir, path, isian));
        return ok(o) ? daftar(o, kunci) : bj::array();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        kasir = masuk(QStringLiteral("kasir"));
        hariIni = QDate::currentDate();
    }

    void bookingFee()
    {
        bj::array hari;
        for (const bj::value &v : baca(QStringLiteral("Terima_booking_fee/getAll"), "prj_id=11", "list_data"))
            if (teks(v.as_object(), "trmb_tgl") == hariIni.toString(Qt::ISODate))
                hari.push_back(v);
        QCOMPARE(kolom(hari, "trmb_no"), QStringList({"BKM/GAR/0040", "BKM/GAR/0047"}));
        QCOMPARE(kolom(hari, "trmb_nom"), QStringList({"2000000", "5000000"}));
        // The first is of a listed booking (its sales come from there), the second of none.
        const QStringList booking =
            kolom(baca(QStringLiteral("Booking/getAll"), "prj_id=11", "list_booking"), "book_id");
        QVERIFY(booking.contains(teks(hari.at(0).as_object(), "book_id")));
        QVERIFY(!booking.contains(teks(hari.at(1).as_object(), "book_id")));
        QCOMPARE(teks(hari.at(1).as_object(), "cus_nm"), QStringLiteral("Lukas Andrianto"));
    }

    void pembayaran()
    {
        const bj::array bayar =
            baca(QStringLiteral("Pembayaran_konsumen/get_all"), periode(hariIni, hariIni), "list_data");
        QCOMPARE(kolom(bayar, "cinv_byr_no"), QStringList({"BM/GAR/0010", "KM/GAR/0011", "BM/GAR/0012"}));
        QCOMPARE(kolom(bayar, "total"), QStringList({"1500000.50", "2500000.00", "4150000.00"}));
        QCOMPARE(kolom(bayar, "kui_no"), QStringList({"KWT/GAR/0021", "", "KWT/GAR/0023"}));
        const bj::object &rose = bayar.at(2).as_object();
        QCOMPARE(teks(rose, "sprop_type"), QStringLiteral("Tipe Rose 36/72"));
        QCOMPARE(teks(rose, "sprop_luas_b"), QStringLiteral("0.00"));
        QCOMPARE(teks(rose, "sprop_luas_t"), QStringLiteral("0.00"));
        QCOMPARE(teks(rose, "cinv_byr_ket"), QStringLiteral("Angsuran 3, Angsuran 4, Denda*transfer BCA"));
        QCOMPARE(teks(rose, "cinv_byr_denda"), QStringLiteral("150000.00"));
        // The others carry their contract's unit; the contract its sales person and coordinator.
        QCOMPARE(teks(bayar.at(0).as_object(), "sprop_luas_b"), QStringLiteral("36"));
        const std::optional<bj::object> k = cari(baca(QStringLiteral("Kontrak/getAll"), "prj_id=11", "list_data"),
                                                 "arkon_no", QStringLiteral("KTR/GAR/0002"));
        QVERIFY(k);
        QCOMPARE(teks(*k, "mrk_nm"), QStringLiteral("Eko Budiman"));
        QCOMPARE(teks(*k, "comrk_nm"), QStringLiteral("Rudi Hermawan"));
        QCOMPARE(teks(*k, "sprop_luas_t"), QStringLiteral("72"));
    }

    // Three deposits today, one of three terms and one at 00:00; the one at 23:59 belongs to
    // yesterday.
    void titipan()
    {
        KaveraApi api(kasir);
        const QList<PembayaranTitipan> hari = tunggu(api.fetchPembayaranTitipan(hariIni, kGar, hariIni));
        QStringList nomor;
        for (const PembayaranTitipan &t : hari)
            nomor.append(t.nomor() + u'=' + QString::number(t.total));
        QCOMPARE(nomor, QStringList({"BM/TTP/GAR/0002=1000000", "BM/TTP/GAR/0003=3000000", "KM/TTP/GAR/0002=500000"}));
        const bj::array baris = baca(QStringLiteral("Pembayaran_titipan_konsumen/getAll"),
                                     periode(hariIni.addDays(-1), hariIni), "list_pembayaran_titipan");
        QCOMPARE(kolom(baris, "prop_ttp_no").count(QStringLiteral("BM/TTP/GAR/0003")), 3);
        const QStringList waktu = kolom(baris, "prop_ttp_tgl");
        QVERIFY(waktu.contains(hariIni.toString(Qt::ISODate) + u" 00:00:00"));
        QVERIFY(waktu.contains(hariIni.addDays(-1).toString(Qt::ISODate) + u" 23:59:00"));
        const QList<PembayaranTitipan> kemarin =
            tunggu(api.fetchPembayaranTitipan(hariIni.addDays(-1), kGar, hariIni.addDays(-1)));
        QVERIFY(std::any_of(kemarin.begin(), kemarin.end(),
                            [](const PembayaranTitipan &t) { return t.nomor() == u"KM/TTP/GAR/0003"; }));
    }

    // The first non-cash account of Griya Asri with a holder line names the company; Kirana
    // Wangsa Lestari has no city.
    void rekeningDanKota()
    {
        const bj::array rek = baca(QStringLiteral("Ctrl_11800_list/list_rekening"), "prj_id=11", "daftarrekening");
        QStringList baris;
        for (const bj::value &v : rek)
            baris.append(teks(v.as_object(), "bnk_nm") + u':' + teks(v.as_object(), "rek_add2"));
        QCOMPARE(baris, QStringList({"KAS:", "BCA:", "Mandiri:PT GRIYA ASRI SEJAHTERA"}));
        const std::optional<bj::object> kwl =
            cari(baca(QStringLiteral("Ctrl_11800_list/list_proyek"), "isGeneral=1", "daftarProyek"), "prj_id",
                 QStringLiteral("23"));
        QVERIFY(kwl);
        QCOMPARE(teks(*kwl, "prj_kota"), QString());
    }
};

QTEST_GUILESS_MAIN(SandboxRekapHarianTest)
#include "rekap_harian_test.moc"
