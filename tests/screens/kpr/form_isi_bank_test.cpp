// The mortgage bank dialog against the real sandbox process: the contracts it refuses and why,
// the contract of a file without one found through its booking, a refused or timed-out save that
// keeps the form, and a saved bank that leaves every other value of the contract as it was.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <boost/json.hpp>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "screens/kpr/form_isi_bank.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

class ApiUji : public KaveraApi {
public:
    using KaveraApi::_simpanLangsung;
    using KaveraApi::KaveraApi;
};

struct Konfirmasi {
    int jumlah = 0;
    QString judul;
    QString teks;
};

QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

class FormIsiBankTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<ApiUji> api;
    std::unique_ptr<QWidget> jendela;
    // Set once the form has closed: its value (none: closed without one).
    std::shared_ptr<std::optional<std::optional<bool>>> hasil;
    std::shared_ptr<Konfirmasi> konfirmasi;
    uji::PenjagaHook penjaga;

    ProsesKpr berkas(const QString &proyek, const QString &kunci)
    {
        for (const ProsesKpr &p : tunggu(api->fetchProsesKpr(proyek)))
            if (p.kunci() == kunci)
                return p;
        return {};
    }

    // A file as Kavera would list it, with these header values.
    static ProsesKpr berkasDari(const QString &json)
    {
        return ProsesKpr::fromJson(boost::json::parse(json.toStdString()).as_object());
    }

    FormIsiBank *buka(const ProsesKpr &p, int lebar = 1280)
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, 860);
        jendela->show();
        hasil = std::make_shared<std::optional<std::optional<bool>>>();
        [](QWidget *w, std::shared_ptr<KaveraApi> a, ProsesKpr pr,
           std::shared_ptr<std::optional<std::optional<bool>>> h) -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> t = FormIsiBank::buka(w, pr, a);
            *h = co_await std::move(t);
        }(jendela.get(), api, p, hasil);
        FormIsiBank *f = nullptr;
        [&] {
            QTRY_VERIFY((f = jendela->findChild<FormIsiBank *>()));
            QTRY_VERIFY_WITH_TIMEOUT(!f->memuat(), 20000);
            uji::tenang(); // the loaded content is shown by its layout a turn later
        }();
        return f;
    }

    static QStringList namaBank(const FormIsiBank *f)
    {
        QStringList n;
        for (const OpsiStatus &b : f->daftarBank())
            n << b.nama;
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        sesi = tunggu(AuthService::login("KRS", "demo123", "kpr"));
        api = std::make_shared<ApiUji>(sesi);
    }

    void init()
    {
        uji::terapkanTema();
        konfirmasi = std::make_shared<Konfirmasi>();
        penjaga.ganti(FormIsiBank::konfirmasi(),
                      [k = konfirmasi](QWidget *, QString judul, QString teks) -> QCoro::Task<bool> {
                          ++k->jumlah;
                          k->judul = judul;
                          k->teks = teks;
                          co_return true;
                      });
    }

    void cleanup()
    {
        sandbox.tunda(0);
        jendela.reset();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
        penjaga.pulihkan();
    }

    // Contracts that take no bank show why, with only "Tutup".
    void tolak_data()
    {
        QTest::addColumn<QString>("proyek"); // "": the file of `kunci` made up
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("harap");
        QTest::newRow("belum punya kontrak")
            << "11"
            << "b70017"
            << "Gagal memuat kontrak: Unit ini belum punya kontrak (PPJB) di Kavera — buat kontraknya dulu.";
        QTest::newRow("sudah ada bank") << "11"
                                        << "81002"
                                        << "Kontrak sudah memakai bank BTN — muat ulang Proses KPR.";
        QTest::newRow("cash") << ""
                              << R"({"arkon_id":"81007","prj_id":"17","sprop_blok":"A-01","cus_nm":"Taufik"})"
                              << "Cara bayar kontrak ini bukan KPR.";
    }
    void tolak()
    {
        QFETCH(QString, proyek);
        QFETCH(QString, kunci);
        QFETCH(QString, harap);
        FormIsiBank *f = buka(proyek.isEmpty() ? berkasDari(kunci) : berkas(proyek, kunci));
        QCOMPARE(f->alasanTolak().value_or(QString()), harap);
        QVERIFY(f->teksTolak());
        QCOMPARE(f->teksTolak()->teks(), harap);
        QVERIFY(!f->fieldBank());
        QVERIFY(!f->tombolSimpan());
        QCOMPARE(f->tombolBatal()->label(), QStringLiteral("Tutup"));
        f->tombolBatal()->klik();
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(**hasil, std::optional<bool>(false));
    }

    // A file listed before its contract was made (arkon_id "0") finds it among the block's
    // contracts by its booking; the banks come sorted by their lower-case names.
    void kontrakLewatBooking()
    {
        const KontrakDetail asli = tunggu(api->fetchKontrakDetail(QStringLiteral("81009")));
        const QString json = QStringLiteral(R"({"arkon_id":"0","book_id":"%1","prj_id":"17","sprop_blok":"%2",)"
                                            R"("cus_nm":"Gilang Pratama","arkon_no":""})")
                                 .arg(asli.s("book_id"), asli.s("sprop_blok"));
        FormIsiBank *f = buka(berkasDari(json));
        QVERIFY2(!f->alasanTolak(), qPrintable(f->alasanTolak().value_or(QString())));
        QCOMPARE(f->kontrak()->s("arkon_id"), QStringLiteral("81009"));
        QCOMPARE(namaBank(f), (QStringList{"bank jatim", "BCA", "BNI", "BRI", "BSI", "BTN", "MANDIRI"}));
        QCOMPARE(f->subjudul(), QStringLiteral("%1  ·  Gilang Pratama").arg(asli.s("sprop_blok")));
        QCOMPARE(f->tombolBatal()->label(), QStringLiteral("Batal"));

        // A booking no contract of the block was made from.
        FormIsiBank *g = buka(berkasDari(QString(json).replace(asli.s("book_id"), QStringLiteral("1"))));
        QCOMPARE(g->alasanTolak().value_or(QString()),
                 QStringLiteral("Gagal memuat kontrak: Unit ini belum punya kontrak (PPJB) di Kavera — buat "
                                "kontraknya dulu."));
    }

    // The picker lists the banks by name and narrows them as the user types.
    void pilihBank()
    {
        FormIsiBank *f = buka(berkas(QStringLiteral("17"), QStringLiteral("81009")));
        QVERIFY(f->fieldBank()->isEnabled());
        f->bukaPilihanBank();
        PickerCari *picker = nullptr;
        QTRY_VERIFY((picker = jendela->findChild<PickerCari *>()));
        QTRY_VERIFY(picker->termuat());
        QCOMPARE(picker->tampil().size(), 7);
        QTest::keyClicks(picker->kolomCari(), QStringLiteral("bank"));
        QTRY_COMPARE(picker->tampil().size(), 1);
        // Names from Kavera are never read as markup.
        for (const QLabel *l : jendela->findChildren<QLabel *>())
            QCOMPARE(l->textFormat(), Qt::PlainText);
        emit picker->dipilih(picker->tampil().first());
        QTRY_VERIFY(f->bank().has_value());
        QCOMPARE(f->bank()->nama, QStringLiteral("bank jatim"));
        QCOMPARE(f->fieldBank()->nilai(), std::optional<QString>(QStringLiteral("bank jatim")));
    }

    // No bank chosen: the message, nothing sent; choosing one clears it. A refused or
    // timed-out save keeps the form open with its message and the chosen bank, and a tap
    // outside while it saves does not close it.
    void simpanGagal_data()
    {
        QTest::addColumn<QString>("kontrakId");
        QTest::addColumn<QString>("bankId");
        QTest::addColumn<int>("tundaMs");
        QTest::addColumn<QString>("harap");
        // Kavera refuses a cash account as a mortgage bank.
        QTest::newRow("ditolak") << "81009"
                                 << "8" << 0 << "Bank KPR tidak ditemukan.";
        // Held past the time-out (a contract Kavera does not know, so nothing is stored later).
        QTest::newRow("waktu habis")
            << "99"
            << "3" << 3000
            << "Server tidak menjawab; perubahan mungkin sudah tersimpan. Muat ulang datanya sebelum mencoba lagi.";
    }
    void simpanGagal()
    {
        QFETCH(QString, kontrakId);
        QFETCH(QString, bankId);
        QFETCH(int, tundaMs);
        QFETCH(QString, harap);
        penjaga.ganti(FormIsiBank::simpanBank(),
                      [api = api, kontrakId, bankId](std::shared_ptr<KaveraApi>, QString, QString,
                                                     QString) -> QCoro::Task<BookingResult> {
                          QCoro::Task<BookingResult> t =
                              api->_simpanLangsung(QStringLiteral("Kontrak/update"),
                                                   FormBody{{"arkon_id", kontrakId}, {"bnk_id", bankId}}, {}, false, 1);
                          co_return co_await std::move(t);
                      });
        FormIsiBank *f = buka(berkas(QStringLiteral("17"), QStringLiteral("81009")));
        f->tombolSimpan()->klik();
        QTRY_COMPARE(f->galat().value_or(QString()), QStringLiteral("Pilih bank KPR dulu."));
        QCOMPARE(f->teksGalat()->teks(), QStringLiteral("Pilih bank KPR dulu."));
        QVERIFY(f->teksGalat()->isVisible());
        QCOMPARE(konfirmasi->jumlah, 0);
        f->pilihBank(QStringLiteral("3"));
        QVERIFY(!f->galat());
        QVERIFY(!f->teksGalat()->isVisible());

        QVERIFY(sandbox.tunda(tundaMs));
        f->tombolSimpan()->klik();
        QTRY_VERIFY(f->sibuk());
        QCOMPARE(konfirmasi->judul, QStringLiteral("Simpan bank KPR?"));
        QCOMPARE(konfirmasi->teks,
                 QStringLiteral("Kontrak KTR/BPM/0003 (Gilang Pratama, E-02) akan memakai bank MANDIRI."));
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(!f->tombolSimpan()->isEnabled() && !f->tombolBatal()->isEnabled() && !f->fieldBank()->isEnabled());
        QVERIFY(!f->tombolTutup()->isEnabled());
        // A tap beside the form and Escape while it saves.
        auto *d = jendela->findChild<DialogMotion *>();
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(d, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!f->sibuk(), 20000);
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->galat().value_or(QString()), harap);
        QCOMPARE(f->teksGalat()->teks(), harap);
        QCOMPARE(f->bank()->id, QStringLiteral("3"));
        QCOMPARE(f->fieldBank()->nilai(), std::optional<QString>(QStringLiteral("MANDIRI")));
        QVERIFY(f->tombolSimpan()->isEnabled() && f->tombolBatal()->isEnabled() && f->fieldBank()->isEnabled());
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Simpan"));
        QVERIFY(!alasanTolakIsiBank(tunggu(api->fetchKontrakDetail(QStringLiteral("81009"))).kontrak));
        // Once it has answered, a tap beside it asks before it drops the unsaved bank, and
        // "Buang" closes it without a value.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QWidget *tanya = nullptr;
        QTRY_VERIFY((tanya = jendela->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan"))));
        QVERIFY(!hasil->has_value());
        auto *buang = tanya->findChild<Tombol *>(QStringLiteral("dialog.ya"));
        QVERIFY(buang);
        buang->klik();
        QTRY_VERIFY(hasil->has_value());
        QVERIFY(!hasil->value().has_value());
    }

    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                const auto simpan = [&](const QString &nama) {
                    return uji::tungguGerakDiam(jendela.get()) &&
                           diLatar(jendela.get()).save(keluar + u"/isi_bank_"_qs + nama + u"_"_qs + akhir);
                };
                FormIsiBank *f = buka(berkas(QStringLiteral("17"), QStringLiteral("81009")), lebar);
                QVERIFY(simpan(u"awal"_qs));
                f->tombolSimpan()->klik();
                QTRY_VERIFY(f->galat());
                QVERIFY(simpan(u"galat"_qs));
                f->pilihBank(QStringLiteral("3"));
                QVERIFY(simpan(u"pilih"_qs));
                buka(berkas(QStringLiteral("11"), QStringLiteral("81002")), lebar);
                QVERIFY(simpan(u"tolak"_qs));
                cleanup();
                init();
            }
        }
        uji::terapkanTema();
    }

    // The saved bank: the form closes with true and says so; Kontrak/getById holds the bank and
    // every other value as before. The file read before then is refused by a fresh load.
    void isiBank()
    {
        const ProsesKpr p = berkas(QStringLiteral("17"), QStringLiteral("81009"));
        const KontrakDetail sebelum = tunggu(api->fetchKontrakDetail(QStringLiteral("81009")));
        FormIsiBank *f = buka(p);
        f->pilihBank(QStringLiteral("3"));
        f->tombolSimpan()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, std::optional<bool>(true));
        QCOMPARE(snack::sekarang(jendela.get()), QStringLiteral("Data kontrak berhasil diubah"));

        const KontrakDetail sesudah = tunggu(api->fetchKontrakDetail(QStringLiteral("81009")));
        QCOMPARE(sesudah.s("bnk_id"), QStringLiteral("3"));
        QCOMPARE(sesudah.s("bnk_nm"), QStringLiteral("MANDIRI"));
        for (const auto &kv : sebelum.kontrak.objek()) {
            const std::string_view kunci = kv.key();
            if (kunci == "bnk_id" || kunci == "bnk_nm")
                continue;
            const boost::json::value *nilai = sesudah.kontrak.nilai(kunci);
            QVERIFY2(nilai && json::tulis(kv.value()) == json::tulis(*nilai),
                     qPrintable(QString::fromStdString(std::string(kunci))));
        }

        FormIsiBank *lagi = buka(p);
        QCOMPARE(lagi->alasanTolak().value_or(QString()),
                 QStringLiteral("Kontrak sudah memakai bank MANDIRI — muat ulang Proses KPR."));
    }
};

QTEST_MAIN(FormIsiBankTest)
#include "form_isi_bank_test.moc"
