// A write goes out once: when the connection closes after the request and before any answer,
// the client sends nothing again on its own, and the write reports that its outcome is unknown
// (the server may hold it), never a plain failure. A read may still be sent again.
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/unit.h"
#include "services/alamat.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "services/kwitansi_lain.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

enum class Tulis { booking, pembayaran, titipan, bookingFee, kwitansiLain, pembatalan, kontrak, unit };

FormBody bodyContoh()
{
    return FormBody{{QStringLiteral("company"), QStringLiteral("KRS")},
                    {QStringLiteral("book_no"), QStringLiteral("BK/GAR/2701/0001")},
                    {QStringLiteral("trmb_no"), QStringLiteral("KWT/GAR/0006")},
                    {QStringLiteral("cinv_byr_no"), QStringLiteral("BM/GAR/2403/0007")},
                    {QStringLiteral("cinv_byr_nom"), QStringLiteral("10000000.00")}};
}

KwitansiLain kwitansiContoh()
{
    KwitansiLain k;
    k.proyek = QStringLiteral("11");
    k.nomor = QStringLiteral("KWT/GAR/0012");
    k.tanggal = QDateTime(QDate(2025, 4, 3), QTime(0, 0));
    k.nama = QStringLiteral("Budi");
    k.nominal = 1500000;
    k.metode = QStringLiteral("TUNAI");
    return k;
}

// Runs the write; true when it reports an unknown outcome, false when it says it failed, and
// nothing when it says it was saved.
std::optional<bool> jalankan(Tulis jenis)
{
    KaveraApi api(uji::sesiKasir());
    BookingResult r;
    switch (jenis) {
    case Tulis::booking:
        r = tunggu(api.createBooking(bodyContoh()));
        break;
    case Tulis::pembayaran:
        r = tunggu(api.createPembayaran(bodyContoh(), QStringLiteral("Uang Muka")));
        break;
    case Tulis::titipan:
        r = tunggu(api.createPembayaranTitipan(bodyContoh(), QStringLiteral("Titipan")));
        break;
    case Tulis::bookingFee:
        r = tunggu(api.createPenerimaanBf(bodyContoh(), QStringLiteral("Booking fee")));
        break;
    case Tulis::pembatalan:
        r = tunggu(api.simpanPembatalan(bodyContoh(), QStringLiteral("Batal")));
        break;
    case Tulis::kontrak:
        r = tunggu(api.createKontrak(bodyContoh()));
        break;
    case Tulis::unit: {
        FormUnit f;
        f.proyekId = QStringLiteral("11");
        f.cluster = QStringLiteral("DG");
        f.blok = QStringLiteral("28");
        r = tunggu(api.simpanUnit(f));
        break;
    }
    case Tulis::kwitansiLain:
        try {
            tunggu(KwitansiLainApi(uji::sesiKasir()).simpan(kwitansiContoh()));
            return std::nullopt;
        } catch (const KwitansiTakPasti &) {
            return true;
        } catch (const ApiException &) {
            return false;
        }
    }
    if (r.ok)
        return std::nullopt;
    return r.takPasti;
}

} // namespace

class KirimSekaliTest : public QObject {
    Q_OBJECT

private slots:
    void jawabanHilang_data()
    {
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("sukses"); // what a second request would be answered
        const QByteArray simpan = uji::j("{'status':true,'message':'Data berhasil disimpan'}");
        QTest::newRow("penjualan") << int(Tulis::booking) << QByteArray("/api/Booking/create")
                                   << uji::j("{'status':true,'book_id':'9','message':'ok'}");
        QTest::newRow("pembayaran") << int(Tulis::pembayaran) << QByteArray("/api/Pembayaran_konsumen/create")
                                    << simpan;
        QTest::newRow("titipan") << int(Tulis::titipan) << QByteArray("/api/Pembayaran_titipan_konsumen/create")
                                 << simpan;
        QTest::newRow("booking fee") << int(Tulis::bookingFee) << QByteArray("/api/Terima_booking_fee/create")
                                     << simpan;
        QTest::newRow("kwitansi lain") << int(Tulis::kwitansiLain)
                                       << "/api/kwitansi/" + uji::sesiKasir().company.toUpper().toUtf8()
                                       << uji::j("{'status':true,'kwitansi':{'id':'21','nomor':'KWT/GAR/0012'}}");
        QTest::newRow("pembatalan") << int(Tulis::pembatalan) << QByteArray("/api/v7/Pembatalan_penjualan/create")
                                    << simpan;
        QTest::newRow("kontrak") << int(Tulis::kontrak) << QByteArray("/api/Kontrak/create") << simpan;
        QTest::newRow("unit") << int(Tulis::unit) << QByteArray("/api/Unit/create") << simpan;
    }

    // The connection closes after the request without an answer: the write reached the server
    // once, and the caller learns that it may be stored.
    void jawabanHilang()
    {
        QFETCH(int, jenis);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, sukses);
        uji::KaveraUji kavera;
        kavera.server.antri(path, JawabanUji::terputus());
        kavera.server.jawab(path, JawabanUji::json(sukses));

        const std::optional<bool> takPasti = jalankan(Tulis(jenis));
        QCOMPARE(kavera.server.jumlah(path), 1);
        QVERIFY2(takPasti.has_value(), "a lost answer was reported as saved");
        QVERIFY2(*takPasti, "a lost answer was reported as a plain failure");
    }

    // Nothing reached the server (no one listens): a plain failure, safe to try again.
    void takTerhubung()
    {
        uji::KaveraUji kavera;
        alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:1/api"), alamat::web(), alamat::pendamping());
        const std::optional<bool> takPasti = jalankan(Tulis::pembayaran);
        QVERIFY(takPasti.has_value());
        QVERIFY(!*takPasti);
    }

    // A read is idempotent: the transport may still send it again on a fresh connection.
    void bacaanBolehDiulang()
    {
        uji::KaveraUji kavera;
        kavera.server.antri("/baca", JawabanUji::terputus());
        kavera.server.jawab("/baca", JawabanUji::json("{\"status\":true}"));
        const JawabanHttp j =
            tunggu(http::kirim("GET", QUrl(kavera.server.alamat() + QStringLiteral("/baca")), {}, {}, 10000));
        QCOMPARE(j.status, 200);
        QCOMPARE(kavera.server.jumlah("/baca"), 2);
    }
};

QTEST_GUILESS_MAIN(KirimSekaliTest)
#include "kirim_sekali_test.moc"
