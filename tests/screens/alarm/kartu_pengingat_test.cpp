// The reminder cards as views: they follow the home data as each read ends, the cashier card
// follows today's notes, each action reaches the opener the home page gave (the legal ones with
// their kind and filters), a mortgage group lists its files in the unit list the page makes,
// the failure shows in the card and each card keeps its own (done, total) pair.
#include <QTemporaryDir>
#include <QTest>

#include <QCoroSignal>

#include <memory>

#include "screens/alarm/kartu_pengingat.h"
#include "services/alamat.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "tema_uji.h"
#include "test_server.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"
#include "widgets/baris_centang.h"
#include "widgets/kartu_tugas_view.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

// Holds a read until the test opens it.
class Gerbang : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void buka();
};

namespace {

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(10, 0));

UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir");
    s.namaKaryawan = QStringLiteral("Rina");
    s.idKaryawan = QStringLiteral("1001");
    s.company = QStringLiteral("KRS");
    return s;
}

template <typename T> QCoro::Task<T> setelah(Gerbang *g, T nilai, QString gagal)
{
    co_await qCoro(g, &Gerbang::buka);
    if (!gagal.isEmpty())
        throw ApiException(gagal);
    co_return nilai;
}

template <typename T> QCoro::Task<T> langsung(T nilai)
{
    co_return nilai;
}

BookingRingkas booking(const char *id)
{
    return BookingRingkas::fromJson(bj::object{{"book_id", id},
                                               {"book_tgl", "2026-03-01"},
                                               {"cus_nm", "Budi"},
                                               {"sprop_blok", "A-1"},
                                               {"book_nom", "1000000"},
                                               {"book_nom_saldo", "750000"},
                                               {"book_cancel", "0"}});
}

ProsesKpr telat(const char *id)
{
    bj::array items{bj::object{{"pkp_id", "10"}, {"pkp_nm", "VERIFIKASI"}, {"pkp_urut", "1"}, {"pkp_stat", "1"}},
                    bj::object{{"pkp_id", "11"},
                               {"pkp_nm", "BI CHECKING"},
                               {"pkp_urut", "2"},
                               {"pkp_stat", "0"},
                               {"is_telat", "1"},
                               {"selisih_hr", "9"},
                               {"pkp_hr", "7"}}};
    return ProsesKpr::fromJson(
        bj::object{{"arkon_id", id}, {"cus_nm", "Dewi"}, {"sprop_blok", "B-7"}, {"bnk_nm", "BTN"}, {"items", items}});
}

BerkasUnit berkas(const char *unit, const char *status)
{
    return BerkasUnit::fromJson(bj::object{
        {"sprop_id", unit}, {"sprop_blok", "C-3"}, {"cus_nm", "Ani"}, {"plt_status", status}, {"isAkad", "1"}});
}

bj::object catatan(const QString &kunci, const QString &grup)
{
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", "Sudah dicek"},
                      {"waktu", json::keString(kSekarang.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", "Ani"},
                      {"user", "ani"},
                      {"batal", false},
                      {"proyek", "11"}};
}

} // namespace

class KartuPengingatTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    QStringList dibuka; // the openers called, in order

    PembukaPengingat pembuka()
    {
        PembukaPengingat p;
        const auto catat = [this](const char *nama) { return [this, nama] { dibuka << QString::fromLatin1(nama); }; };
        p.inputPenjualan = catat("penjualan");
        p.bukaKontrak = catat("kontrak");
        p.bukaBookingFee = catat("bookingFee");
        p.bukaBayar = catat("bayar");
        p.bukaBooking = catat("booking");
        p.bukaKpr = catat("kpr");
        p.mulai = catat("mulai");
        p.muatUlang = catat("muatUlang");
        p.bukaLegal = [this](const QString &jenis, SaringBerkas saring, SaringAkad akad) {
            dibuka << jenis + u'/' + QString::number(int(saring)) + u'/' + QString::number(int(akad.nilai()));
        };
        p.daftarUnit = [](QList<ProsesKpr> file, GrupTL grup) -> QWidget * {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("unit.%1.%2").arg(idGrupTL(grup)).arg(file.size()));
            return w;
        };
        return p;
    }

private slots:
    void initTestCase()
    {
        jam::aturUji([] { return kSekarang; });
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
        aturPreferensiUji(dir.filePath(QStringLiteral("kartu.ini")));
        TindakLanjutStore::aturBatasUji(3000);
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(sesi()));
        tunggu(TindakLanjutStore::segarkan(sesi()));
    }
    void cleanupTestCase()
    {
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
        jam::aturUji({});
    }
    void init() { dibuka.clear(); }

    // The cashier card: loading until the summary ends, then its tasks; the panel goes inside;
    // a colleague's note on the waiting booking fee ticks the task at once; the pair follows.
    void kasir()
    {
        Gerbang g;
        RingkasanBeranda r;
        r.sisaBf = {booking("bf1")};
        auto *panel = new QWidget;
        PengingatKasir kartu(sesi(), Peran::kasir, pembuka(), panel, true);
        kartu.setData({QStringLiteral("11"),
                       HasilBersama<RingkasanBeranda>(setelah(&g, r, QString())),
                       {},
                       HasilBersama<QList<JadwalUm>>(langsung(QList<JadwalUm>{}))});
        kartu.resize(480, 700);
        kartu.show();
        QCOMPARE(kartu.kartu()->panelAlarm(), panel);
        QVERIFY(kartu.isi().memuat);
        QStringList id;
        for (BarisTugas *b : kartu.kartu()->baris())
            id << b->id();
        QCOMPARE(id, (QStringList{"penjualan", "bf", "um"}));
        QVERIFY(!kartu.kartu()->tombolMulai()->isEnabled());

        Q_EMIT g.buka();
        QTRY_VERIFY(!kartu.isi().memuat);
        BarisTugas *bf = kartu.kartu()->baris(QStringLiteral("bf"));
        QVERIFY(!bf->selesai());
        QVERIFY(bf->tombolAksi()->isEnabled());
        bf->tombolAksi()->klik();
        kartu.kartu()->baris(QStringLiteral("um"))->tombolAksi()->klik();
        kartu.kartu()->baris(QStringLiteral("penjualan"))->tombolAksi()->klik();
        kartu.kartu()->tombolMulai()->klik();
        QCOMPARE(dibuka, (QStringList{"bookingFee", "bayar", "penjualan", "mulai"}));
        // Nothing due and no sale yet: none of the three done.
        QTRY_COMPARE(kartu.progres().value(), (std::optional<std::pair<int, int>>({0, 3})));

        tunggu(TindakLanjutStore::terima(sesi(), catatan(QStringLiteral("bf1"), QStringLiteral("bf"))));
        QTRY_VERIFY(kartu.kartu()->baris(QStringLiteral("bf"))->selesai());
        QTRY_COMPARE(kartu.progres().value(), (std::optional<std::pair<int, int>>({1, 3})));
    }

    // A failed summary shows in the card, which stops loading.
    void gagal()
    {
        Gerbang g;
        PengingatKasir kartu(sesi(), Peran::lengkap, pembuka(), nullptr, false);
        kartu.setData({QStringLiteral("11"),
                       HasilBersama<RingkasanBeranda>(setelah(&g, RingkasanBeranda{}, QStringLiteral("Data dikunci"))),
                       HasilBersama<QList<BookingSiapKontrak>>(langsung(QList<BookingSiapKontrak>{})),
                       HasilBersama<QList<JadwalUm>>(langsung(QList<JadwalUm>{}))});
        QVERIFY(kartu.kartu()->teksGalat().isEmpty());
        Q_EMIT g.buka();
        QTRY_COMPARE(kartu.kartu()->teksGalat(), QStringLiteral("Gagal memuat data: Data dikunci"));
        QVERIFY(!kartu.isi().memuat);
        // Not reporting: the pair stays unknown.
        QCOMPARE(kartu.progres().value(), std::nullopt);
    }

    // The legal actions open the papers with their kind and filters; a task without items has
    // its button disabled.
    void legal()
    {
        const RingkasLegal r(JenisDokumen{"1", "biaya_Sertifikat", "SERTIFIKAT"}, std::nullopt,
                             JenisDokumen{"3", "biaya_ajb", "AJB"}, {berkas("1", "0")}, {}, {berkas("2", "2")});
        PengingatLegal kartu(sesi(), pembuka(), nullptr, true);
        kartu.setData(HasilBersama<RingkasLegal>(langsung(r)));
        QTRY_VERIFY(!kartu.isi().memuat);
        QVERIFY(!kartu.kartu()->tombolMulai()->isVisibleTo(&kartu));
        QVERIFY(!kartu.kartu()->baris(QStringLiteral("ajb"))->tombolAksi()->isEnabled());
        kartu.kartu()->baris(QStringLiteral("sertifikat"))->tombolAksi()->klik();
        kartu.kartu()->baris(QStringLiteral("proses"))->tombolAksi()->klik();
        QCOMPARE(dibuka,
                 (QStringList{
                     QStringLiteral("biaya_Sertifikat/%1/%2")
                         .arg(int(SaringBerkas::belumTersedia))
                         .arg(int(SaringAkad::akad)),
                     QStringLiteral("biaya_ajb/%1/%2").arg(int(SaringBerkas::proses)).arg(int(SaringAkad::semua))}));
        auto *daftar = qobject_cast<LampiranDaftar *>(kartu.kartu()->baris(QStringLiteral("sertifikat"))->lampiran());
        QVERIFY(daftar);
        QCOMPARE(daftar->baris().size(), 1);
        QCOMPARE(daftar->baris().front().kanan, QStringLiteral("Sertifikat"));
        QVERIFY(!kartu.kartu()->baris(QStringLiteral("ajb"))->lampiran());
    }

    // A mortgage group with files lists them in the page's unit list; empty groups list nothing;
    // the tasks cannot be ticked by hand.
    void kpr()
    {
        PengingatKpr kartu(sesi(), pembuka(), nullptr, true);
        kartu.setData(HasilBersama<QList<ProsesKpr>>(langsung(QList<ProsesKpr>{telat("1"), telat("2")})));
        QTRY_VERIFY(!kartu.isi().memuat);
        const auto daftarTelat = [&]() -> QWidget * {
            QWidget *l = kartu.kartu()->baris(QStringLiteral("telat"))->lampiran();
            return l ? l->findChild<QWidget *>(QStringLiteral("unit.telat.2")) : nullptr;
        };
        QPointer<QWidget> unit = daftarTelat();
        QVERIFY(unit);
        QVERIFY(!kartu.kartu()->baris(QStringLiteral("akad"))->lampiran());
        QVERIFY(!kartu.kartu()->baris(QStringLiteral("telat"))->kotakCentang() ||
                !kartu.kartu()->baris(QStringLiteral("telat"))->kotakCentang()->isVisibleTo(&kartu));
        kartu.kartu()->baris(QStringLiteral("telat"))->tombolAksi()->klik();
        QCOMPARE(dibuka, QStringList{"kpr"});
        // Two late files open, the three other groups done.
        QTRY_COMPARE(kartu.progres().value(), (std::optional<std::pair<int, int>>({3, 4})));

        // A colleague's note rebuilds the card; the unit list (where a reason may be being
        // typed) is the same one, moved into the new row.
        const int rev = TindakLanjutStore::revisi.value();
        tunggu(TindakLanjutStore::terima(sesi(), catatan(QStringLiteral("1"), QStringLiteral("telat"))));
        QVERIFY(TindakLanjutStore::revisi.value() > rev);
        QTRY_VERIFY(kartu.isi().tugas.front().keterangan.endsWith(QStringLiteral(" 1 sudah dicek hari ini.")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(unit);
        QCOMPARE(daftarTelat(), unit.data());
        QVERIFY(unit->isVisibleTo(&kartu));
        // Other files: a new list.
        kartu.setData(HasilBersama<QList<ProsesKpr>>(langsung(QList<ProsesKpr>{telat("3")})));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!unit);
        QVERIFY(kartu.kartu()
                    ->baris(QStringLiteral("telat"))
                    ->lampiran()
                    ->findChild<QWidget *>(QStringLiteral("unit.telat.1")));
    }
};

QTEST_MAIN(KartuPengingatTest)
#include "kartu_pengingat_test.moc"
