// The works page end to end: the real application against the real sandbox process, signed in
// as the administrator with Taman Sentosa on the home: a work added with no project goes to the
// home's project; "Per Tipe Unit" without a project asks for one and reads nothing; the weights
// form of a type with totals complete and over; the weights and stages it refuses; a group added
// without members.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "services/auth_service.h"
#include "services/data_master_spek.h"
#include "services/http.h"
#include "shell/shell.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tabel_urut.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;
using namespace Qt::StringLiterals;

namespace {

const QString kTsn = QStringLiteral("14");
constexpr int kTabTipe = 1;
constexpr int kTabGrup = 3;

// The paths of the requests that end while it lives.
class CatatJalur : public QObject {
public:
    CatatJalur()
    {
        connect(&http::jaringan(), &QNetworkAccessManager::finished, this,
                [this](QNetworkReply *r) { jalur.append(r->url().path()); });
    }
    QStringList jalur;
};

// The lines the cells of the table row that shows `nama` show, one per line; "" when no row
// does.
QString teksBaris(DataMasterScreen *layar, const QString &nama)
{
    for (const BarisDaftar *b : layar->tabel()->baris()) {
        QStringList t;
        for (const TeksDua *sel : b->findChildren<TeksDua *>())
            t << sel->utama() << sel->kedua();
        if (t.contains(nama))
            return t.join(u'\n');
    }
    return QString();
}

// A request's fields as "name=value" lines, without the company every post starts with.
QStringList medan(const QList<QPair<QString, QString>> &kiriman)
{
    QStringList h;
    for (const auto &[k, v] : kiriman)
        if (k != u"company")
            h << k + u'=' + v;
    return h;
}

} // namespace

class MasterPekerjaanE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;

    DataMasterScreen *buka()
    {
        bukaAplikasi(sesi, kTsn);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::pekerjaan);
        if (layar && layar->proyek() != std::optional<QString>(kTsn))
            qWarning("the page opened on %s", qPrintable(layar->proyek().value_or(QStringLiteral("-"))));
        return layar;
    }

    // The weights form of the type named `tipe` on the open "Per Tipe Unit" tab.
    DialogForm *ubahTipe(DataMasterScreen *layar, const QString &tipe)
    {
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "tp_nm", tipe);
        if (!d || d->galat())
            return nullptr;
        d->tombolUbah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        return f && f->siap() ? f : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("admin");
    }

    void cleanup() { tutupAplikasi(); }

    // A work added on "Pekerjaan Unit" with no project chosen goes to TSN, the home's project.
    void pekerjaanKeProyekBeranda()
    {
        DataMasterScreen *layar = buka();
        QVERIFY(layar);
        QCOMPARE(layar->proyek(), std::optional<QString>(kTsn));
        QVERIFY(!layar->muatan()->galat);
        QVERIFY(uji::kolom(layar->tampil(), "prop_krj_kd").contains(QStringLiteral("P01")));
        QVERIFY(!uji::kolom(layar->tampil(), "prop_krj_kd").contains(QStringLiteral("N01")));

        DialogForm *f = uji::bukaTambah(shell.get(), layar);
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("prop_krj_kd"), QStringLiteral("P40"));
        f->setTeks(QStringLiteral("prop_krj_nm"), QStringLiteral("Plester & Acian"));
        QCOMPARE(f->nilaiForm()[QStringLiteral("proyek")], QString());
        const QString tambah = QStringLiteral("Ctrl_263_jenis_pekerjaan/create_item_pekerjaan");
        const qsizetype sebelum = sandbox.kiriman(tambah).size();
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Item Pekerjaan ditambahkan.")));
        const auto kirim = sandbox.kiriman(tambah).mid(sebelum);
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(medan(kirim.first()), QStringList({"prop_krj_kd=P40", "prop_krj_nm=Plester & Acian",
                                                    "coa_id=", "by_id=", "is_pekerjaan_unit=1", "prj_id[0]=" + kTsn}));
        QVERIFY(uji::tungguBaris(layar, "prop_krj_kd", QStringLiteral("P40")));
        const RekMaster baru = uji::baris(layar, "prop_krj_kd", QStringLiteral("P40"));
        QCOMPARE(uji::kolom(baru.l("project_member"), "prj_id"), QStringList{kTsn});
        QVERIFY(teksBaris(layar, QStringLiteral("Plester & Acian")).contains(QStringLiteral("Taman Sentosa")));
    }

    // Without a project the weights tab asks for one and reads nothing.
    void tipeTanpaProyek()
    {
        DataMasterScreen *layar = buka();
        QVERIFY(layar);
        QVERIFY(uji::tungguJaringanSepi());
        CatatJalur catat;
        layar->setProyek(std::nullopt);
        layar->setTab(kTabTipe);
        QVERIFY(uji::tungguJaringanSepi(20000, 100));
        auto *pesan = layar->findChild<QWidget *>(QStringLiteral("master.pilihProyek"));
        QVERIFY(pesan && pesan->isVisible());
        QVERIFY(uji::teksDi(pesan).contains(QStringLiteral("Pilih proyek dulu")));
        for (const QString &j : catat.jalur)
            QVERIFY2(!j.contains(u"get_pekerjaan_by_tipe"), qPrintable(j));
        QVERIFY(layar->tampil().isEmpty());
    }

    // TSN's 30/60 has no weights: three typed make it complete, two others make it over.
    void bobotTipe()
    {
        DataMasterScreen *layar = buka();
        QVERIFY(layar);
        layar->setTab(kTabTipe);
        QVERIFY(uji::tungguBaris(layar, "tp_nm", QStringLiteral("Tipe 30/60")));
        QVERIFY(teksBaris(layar, QStringLiteral("Tipe 30/60")).contains(QStringLiteral("kurang 100%")));
        QVERIFY(teksBaris(layar, QStringLiteral("Tipe 36/72")).contains(QStringLiteral("lengkap")));

        DialogForm *f = ubahTipe(layar, QStringLiteral("Tipe 30/60"));
        QVERIFY(f);
        // One stage and one weight per unit work of TSN, the work added above included.
        QStringList kunci;
        for (const IsianMaster &i : f->isian())
            kunci << i.kunci;
        QCOMPARE(kunci.size(), 22);
        QVERIFY(kunci.contains(QStringLiteral("b_1")) && kunci.contains(QStringLiteral("t_10")));
        f->setTeks(QStringLiteral("t_1"), QStringLiteral("1"));
        f->setTeks(QStringLiteral("b_1"), QStringLiteral("40"));
        f->setTeks(QStringLiteral("t_2"), QStringLiteral("2"));
        f->setTeks(QStringLiteral("b_2"), QStringLiteral("35,5"));
        f->setTeks(QStringLiteral("b_3"), QStringLiteral("24,5"));
        const QString simpan = QStringLiteral("Ctrl_263_jenis_pekerjaan/saveBobotPekerjaanType");
        const qsizetype sebelum = sandbox.kiriman(simpan).size();
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data tipe unit disimpan.")));
        const auto kirim = sandbox.kiriman(simpan).mid(sebelum);
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(medan(kirim.first()),
                 QStringList{u"data=[{\"tp_id\":501,\"detail\":[{\"krj_id\":1,\"krj_tahapan\":1,\"krj_bbt\":40,"
                             u"\"krj_urutan\":0},{\"krj_id\":2,\"krj_tahapan\":2,\"krj_bbt\":35.5,\"krj_urutan\":0},"
                             u"{\"krj_id\":3,\"krj_tahapan\":0,\"krj_bbt\":24.5,\"krj_urutan\":0}]}]"_s});
        QVERIFY(tungguSampai(
            [&] {
                const QString t = teksBaris(layar, QStringLiteral("Tipe 30/60"));
                return t.contains(QStringLiteral("100%")) && t.contains(QStringLiteral("lengkap"));
            },
            20000));
        QVERIFY(teksBaris(layar, QStringLiteral("Tipe 30/60")).contains(QStringLiteral("3 dari 11")));

        f = ubahTipe(layar, QStringLiteral("Tipe 30/60"));
        QVERIFY(f);
        QCOMPARE(f->nilaiMentah(QStringLiteral("b_2")), QStringLiteral("35,5"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("t_2")), QStringLiteral("2"));
        f->setTeks(QStringLiteral("b_1"), QStringLiteral("60"));
        f->setTeks(QStringLiteral("b_2"), QStringLiteral("45"));
        f->setTeks(QStringLiteral("b_3"), QString());
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data tipe unit disimpan.")));
        QVERIFY(tungguSampai(
            [&] {
                const QString t = teksBaris(layar, QStringLiteral("Tipe 30/60"));
                return t.contains(QStringLiteral("105%")) && t.contains(QStringLiteral("lebih 5%"));
            },
            20000));
    }

    // A weight with thousands marks and a stage with a decimal point are refused in the form,
    // which stays open with what was typed; nothing is saved.
    void bobotDitolak_data()
    {
        QTest::addColumn<QString>("tahapan");
        QTest::addColumn<QString>("bobot");
        QTest::newRow("bobot 1.234,5") << ""
                                       << "1.234,5";
        QTest::newRow("tahapan 2.5") << "2.5"
                                     << "5";
        QTest::newRow("bobot di atas 100") << "1"
                                           << "100,5";
    }
    void bobotDitolak()
    {
        QFETCH(QString, tahapan);
        QFETCH(QString, bobot);
        DataMasterScreen *layar = buka();
        QVERIFY(layar);
        layar->setTab(kTabTipe);
        QVERIFY(uji::tungguBaris(layar, "tp_nm", QStringLiteral("Tipe 45/96")));
        const QString dulu = teksBaris(layar, QStringLiteral("Tipe 45/96"));
        DialogForm *f = ubahTipe(layar, QStringLiteral("Tipe 45/96"));
        QVERIFY(f);
        f->setTeks(QStringLiteral("t_9"), tahapan);
        f->setTeks(QStringLiteral("b_9"), bobot);
        const QString simpan = QStringLiteral("Ctrl_263_jenis_pekerjaan/saveBobotPekerjaanType");
        const qsizetype sebelum = sandbox.kiriman(simpan).size();
        f->kaki()->tombolSimpan()->klik();
        QTRY_COMPARE_WITH_TIMEOUT(
            f->pesan(),
            std::optional<QString>(u"Tahapan/bobot pekerjaan tidak valid: \"" + tahapan + u"\" / \"" + bobot + u"\"."),
            20000);
        QVERIFY(shell->findChild<DialogForm *>() == f);
        QCOMPARE(f->nilaiMentah(QStringLiteral("b_9")), bobot);
        f->batal();
        QTRY_VERIFY(!shell->findChild<DialogForm *>());
        QCOMPARE(teksBaris(layar, QStringLiteral("Tipe 45/96")), dulu);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(sandbox.kiriman(simpan).size(), sebelum);
    }

    // A group added without members is saved (as Kavera's lone "0") and lists none.
    void grupTanpaAnggota()
    {
        DataMasterScreen *layar = buka();
        QVERIFY(layar);
        layar->setTab(kTabGrup);
        QVERIFY(uji::tungguBaris(layar, "prod_kd", QStringLiteral("PR05")));
        // The group without a name shows under its code.
        QVERIFY(!teksBaris(layar, QStringLiteral("PR05")).isEmpty());
        DialogForm *f = uji::bukaTambah(shell.get(), layar);
        QVERIFY(f && f->siap());
        QVERIFY(!f->pilihan(QStringLiteral("anggota")).isEmpty());
        f->setTeks(QStringLiteral("prod_kd"), QStringLiteral("PR20"));
        f->setTeks(QStringLiteral("prod_nm"), QStringLiteral("Tanpa Anggota"));
        const QString tambah = QStringLiteral("Ctrl_263_jenis_pekerjaan/create_group_pekerjaan");
        const qsizetype sebelum = sandbox.kiriman(tambah).size();
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Group Pekerjaan ditambahkan.")));
        const auto kirim = sandbox.kiriman(tambah).mid(sebelum);
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(medan(kirim.first()),
                 QStringList({"prod_kd=PR20", "prod_nm=Tanpa Anggota", "coa_id=", "by_id=", "prop_krj_id[0]=0"}));
        QVERIFY(uji::tungguBaris(layar, "prod_kd", QStringLiteral("PR20")));
        QVERIFY(uji::baris(layar, "prod_kd", QStringLiteral("PR20")).l("pekerjaan_member").isEmpty());
    }
};

QTEST_MAIN(MasterPekerjaanE2eTest)
#include "master_pekerjaan_e2e_test.moc"
