// Pictures of the master pages of the office staff, the projects, the budget items, the works,
// the suppliers and the customers (LOTWISE_GAMBAR): the real application against the real
// sandbox, signed in as the administrator; each page's list and one detail, the long add forms
// (the customer's at its top and its bottom), the activity kind's colour field with a good colour
// and with a refused one, and the weights form of a unit type; wide and narrow, light and dark.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "services/data_master_spek.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/isian_form.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"

using namespace lotwise;

namespace {

const QString kGar = QStringLiteral("11");
const QString kTsn = QStringLiteral("14");

// One page's list and the detail of one of its rows.
struct Halaman {
    const char *nama;
    Hal hal;
    int tab;
    const char *kunci;
    const char *nilai;
};

const Halaman kHalamanGar[] = {
    {"rab", Hal::rab, 0, "rab_kode", "H01"},
    {"proyek", Hal::proyek, 0, "prj_kd", "GAR"},
    {"pejabat", Hal::pejabat, 0, "idkaryawan", "1006"},
    {"marketing", Hal::marketing, 0, "kry_id", "1207"},
    {"jenis_aktivitas", Hal::marketing, 1, "mark_jns_aktiv_id", "2"},
};

const Halaman kHalamanTsn[] = {
    {"supplier", Hal::supplier, 0, "sup_kd", "SUP/TSN/0002"},
    {"konsumen", Hal::konsumen, 0, "cus_id", "30037"},
    {"karyawan", Hal::karyawan, 0, "kry_id", "1303"},
    {"jabatan", Hal::jabatan, 0, "jab_kd", "JAB09"},
};

const Halaman kPekerjaan{"pekerjaan", Hal::pekerjaan, 0, "prop_krj_kd", "P03"};

} // namespace

class MasterGambarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    QString folder;
    QString akhir;

    bool simpan(const QString &nama)
    {
        QTest::mouseMove(shell.get(), QPoint(2, shell->height() - 2));
        if (!uji::tungguJaringanSepi() || !uji::tungguGerakDiam(shell.get()))
            return false;
        QPixmap p(shell->size());
        p.fill(Tok::aktif().latarHalaman);
        shell->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        return p.save(folder + QStringLiteral("/master_gambar_%1_%2.png").arg(nama, akhir));
    }

    DataMasterScreen *buka(const Halaman &h)
    {
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), h.hal);
        if (!layar)
            return nullptr;
        if (h.tab != 0) {
            layar->setTab(h.tab);
            if (!uji::tungguSampai([&] { return !layar->memuat(); }, 20000))
                return nullptr;
        }
        return layar;
    }

    // The page's list, then its row's detail.
    void daftarDanRincian(const Halaman &h)
    {
        DataMasterScreen *layar = buka(h);
        QVERIFY2(layar, h.nama);
        QVERIFY2(!layar->muatan()->galat, qPrintable(layar->muatan()->galat.value_or(QString())));
        QVERIFY(simpan(QString::fromLatin1(h.nama)));
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, h.kunci, QString::fromLatin1(h.nilai));
        QVERIFY2(d && !d->galat(), h.nama);
        QVERIFY(simpan(QString::fromLatin1(h.nama) + u"_rincian"));
        d->dialog()->tutup();
        QTRY_VERIFY(!shell->findChild<DialogRincian *>());
    }

    // The add form of the page, at its top and (when it scrolls) at its bottom.
    void formTambah(const Halaman &h)
    {
        DataMasterScreen *layar = buka(h);
        QVERIFY2(layar, h.nama);
        DialogForm *f = uji::bukaTambah(shell.get(), layar);
        QVERIFY2(f && f->siap(), h.nama);
        QVERIFY(simpan(QString::fromLatin1(h.nama) + u"_form"));
        QScrollArea *gulir = f->findChild<QScrollArea *>();
        QVERIFY(gulir);
        if (gulir->verticalScrollBar()->maximum() > 0) {
            gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
            QVERIFY(simpan(QString::fromLatin1(h.nama) + u"_form_bawah"));
        }
        f->batal();
        QTRY_VERIFY(!shell->findChild<DialogForm *>());
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("admin");
    }

    void cleanup() { tutupAplikasi(); }

    void gambar()
    {
        for (bool gelap : {false, true}) {
            for (const QSize ukuran : {QSize(1920, 1080), QSize(600, 1000)}) {
                uji::terapkanTema(gelap);
                akhir =
                    QString::number(ukuran.width()) + (gelap ? QStringLiteral("_gelap") : QStringLiteral("_terang"));

                bukaAplikasi(sesi, kGar, ukuran);
                for (const Halaman &h : kHalamanGar) {
                    daftarDanRincian(h);
                    if (QTest::currentTestFailed())
                        return;
                }
                formTambah(kHalamanGar[1]);
                if (QTest::currentTestFailed())
                    return;

                // The colour field: a stored colour with its swatches, then "#ff" refused.
                DataMasterScreen *layar = buka(kHalamanGar[4]);
                QVERIFY(layar);
                DialogRincian *d = uji::ketukBaris(shell.get(), layar, "mark_jns_aktiv_id", QStringLiteral("2"));
                QVERIFY(d);
                d->tombolUbah()->klik();
                DialogForm *f = uji::tungguForm(shell.get());
                QVERIFY(f && f->siap());
                QVERIFY(simpan(QStringLiteral("jenis_aktivitas_warna")));
                f->setTeks(QStringLiteral("wrn"), QStringLiteral("#ff"));
                f->kaki()->tombolSimpan()->klik();
                QTRY_COMPARE(f->isianTeks(QStringLiteral("wrn"))->galat(),
                             std::optional(QStringLiteral("Format #rrggbb")));
                QVERIFY(simpan(QStringLiteral("jenis_aktivitas_warna_salah")));
                tutupAplikasi();

                bukaAplikasi(sesi, kTsn, ukuran);
                for (const Halaman &h : kHalamanTsn) {
                    daftarDanRincian(h);
                    if (QTest::currentTestFailed())
                        return;
                }
                formTambah(kHalamanTsn[1]);
                if (QTest::currentTestFailed())
                    return;
                formTambah(kHalamanTsn[2]);
                if (QTest::currentTestFailed())
                    return;

                // Works: the unit works with one detail, the weights per unit type and the
                // weights form of a type.
                daftarDanRincian(kPekerjaan);
                if (QTest::currentTestFailed())
                    return;
                DataMasterScreen *kerja = uji::bukaMaster(shell.get(), Hal::pekerjaan);
                QVERIFY(kerja);
                kerja->setTab(1);
                QVERIFY(uji::tungguBaris(kerja, "tp_nm", QStringLiteral("Tipe 30/60")));
                QVERIFY(simpan(QStringLiteral("pekerjaan_tipe")));
                d = uji::ketukBaris(shell.get(), kerja, "tp_nm", QStringLiteral("Tipe 36/72"));
                QVERIFY(d && !d->galat());
                d->tombolUbah()->klik();
                f = uji::tungguForm(shell.get());
                QVERIFY(f && f->siap());
                QVERIFY(simpan(QStringLiteral("pekerjaan_bobot")));
                QScrollArea *gulir = f->findChild<QScrollArea *>();
                QVERIFY(gulir);
                if (gulir->verticalScrollBar()->maximum() > 0) {
                    gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
                    QVERIFY(simpan(QStringLiteral("pekerjaan_bobot_bawah")));
                }
                tutupAplikasi();
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(MasterGambarE2eTest)
#include "master_gambar_e2e_test.moc"
