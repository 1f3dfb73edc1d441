// Projects and approval officials end to end as the administrator: the real application with the
// real client against the real sandbox process. A project's edit goes as one multipart post with
// the stored fields the form does not show; a new project comes to the home's picker and its
// delete moves the home back to a project it still has. An
// official added with a password that nothing but its one request carries; two kinds taken away
// from an official go as two revocations, then the change.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <algorithm>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "models/data_master.h"
#include "screens/home_screen.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/local_store.h"
#include "services/log_aktivitas.h"
#include "services/preferensi.h"
#include "shell/shell.h"
#include "uji.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("11");
const QString kSimpanProyek = QStringLiteral("Ctrl_210_proyek/simpanData_v2");
const QString kCabut = QStringLiteral("Ctrl_11102_approval/delete_pejabat");
const QString kUbahPejabat = QStringLiteral("Ctrl_11102_approval/update_pejabat");

QStringList nama(const QList<QPair<QString, QString>> &isian)
{
    QStringList h;
    for (const auto &[k, v] : isian)
        h.append(k);
    return h;
}

QString nilai(const QList<QPair<QString, QString>> &isian, const QString &kunci)
{
    for (const auto &[k, v] : isian)
        if (k == kunci)
            return v;
    return QStringLiteral("<tidak ada>");
}

// The messages the program wrote while a case ran.
QStringList *pesanTertangkap = nullptr;
void tangkapPesan(QtMsgType, const QMessageLogContext &, const QString &pesan)
{
    if (pesanTertangkap)
        pesanTertangkap->append(pesan);
}

// The files under `folder` (recursively) that hold `teks`.
QStringList berkasDengan(const QString &folder, const QByteArray &teks)
{
    QStringList h;
    if (folder.isEmpty())
        return h;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(teks))
            h.append(f.fileName());
    }
    return h;
}

} // namespace

class MasterProyekE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("admin"));
    }

    void cleanup()
    {
        sandbox.tunda(0);
        tutupAplikasi();
    }

    // A project's detail lists its additional data; its edit is one multipart post in Kavera's
    // order without company, its picture and stored notes sent back; a new project shows in the
    // home's picker without a reload, and the home leaves it when it is deleted.
    void proyek()
    {
        bukaAplikasi(sesi, kProyek);
        QPointer<HomeScreen> home = uji::tungguBeranda(shell.get());
        QVERIFY(home);
        QCOMPARE(home->daftarProyek().value_or(QList<Proyek>()).size(), 5);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::proyek);
        QVERIFY(layar);
        QCOMPARE(layar->tampil().size(), 5);

        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "prj_kd", QStringLiteral("GAR"));
        QVERIFY(d && !d->galat());
        const QString teks = uji::teksDi(d);
        QVERIFY2(teks.contains(u"Data tambahan", Qt::CaseInsensitive) && teks.contains(u"Pemegang Saham \u00b7 2") &&
                     teks.contains(u"Info Lainnya \u00b7 Tanggal Mulai Proyek") &&
                     !teks.contains(u"Tanggal Selesai Proyek"),
                 qPrintable(teks));
        d->tombolUbah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("prj_telp"), QStringLiteral("031-8050000"));
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data proyek disimpan.")));
        const auto kirim = sandbox.kiriman(kSimpanProyek);
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(nama(kirim.first()).join(u','),
                 QStringLiteral("prj_id,prj_nm,prj_kd,prj_alm,prj_telp,prj_fax,prj_add1,prj_add6,prj_add9,prj_add2,"
                                "prj_general,prj_close,prj_add8,prj_add3,prj_add4,prj_bnk2,prj_rek2,prj_add5,prj_gmbr,"
                                "prj_add7,prsh_id,cbg_desc,isUpload,detail,fileUpload"));
        QCOMPARE(nilai(kirim.first(), QStringLiteral("prj_telp")), QStringLiteral("031-8050000"));
        QCOMPARE(nilai(kirim.first(), QStringLiteral("prj_gmbr")), QStringLiteral("logo-gar.png"));
        QCOMPARE(nilai(kirim.first(), QStringLiteral("prj_add2")), QStringLiteral("Perumahan subsidi dan komersial"));
        QCOMPARE(nilai(kirim.first(), QStringLiteral("prj_add7")), QStringLiteral("HGB induk 12/2019"));
        QCOMPARE(nilai(kirim.first(), QStringLiteral("prj_bnk2")), QStringLiteral("BCA"));
        QTRY_VERIFY_WITH_TIMEOUT(!shell->findChild<DialogForm *>(), 20000);

        f = uji::bukaTambah(shell.get(), layar);
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("prj_kd"), QStringLiteral("GRB"));
        f->setTeks(QStringLiteral("prj_nm"), QStringLiteral("GRIYA BAHARI"));
        f->pilih(QStringLiteral("prsh_id"), QStringLiteral("2"));
        f->setTeks(QStringLiteral("prj_add1"), QStringLiteral("Pasuruan"));
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Proyek ditambahkan.")));
        QVERIFY(uji::tungguBaris(layar, "prj_kd", QStringLiteral("GRB")));
        QCOMPARE(nilai(sandbox.kiriman(kSimpanProyek).last(), QStringLiteral("prj_id")), QStringLiteral("0"));
        QVERIFY(home);
        QVERIFY(tungguSampai([&] {
            const QList<Proyek> daftar = home->daftarProyek().value_or(QList<Proyek>());
            return std::any_of(daftar.begin(), daftar.end(), [](const Proyek &p) { return p.kode == u"GRB"; });
        }));
        // The home keeps its project; once it works on the new one and that is deleted, it falls
        // back to one the account still has.
        QCOMPARE(home->proyek()->id, kProyek);
        const QString idBaru = uji::baris(layar, "prj_kd", QStringLiteral("GRB")).s("prj_id");
        home->pilihProyek(*std::find_if(home->daftarProyek()->begin(), home->daftarProyek()->end(),
                                        [&](const Proyek &p) { return p.id == idBaru; }));
        QTRY_VERIFY_WITH_TIMEOUT(!shell->findChild<DialogForm *>() && !shell->findChild<DialogRincian *>(), 20000);
        d = uji::ketukBaris(shell.get(), layar, "prj_kd", QStringLiteral("GRB"));
        QVERIFY(d && !d->galat());
        d->tombolHapus()->klik();
        QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(shell.get(), QStringLiteral("master.tanyaHapus"))));
        QVERIFY(uji::tungguBaris(layar, "prj_kd", QStringLiteral("GRB"), false));
        QVERIFY(tungguSampai([&] { return home && home->proyek() && home->proyek()->id != idBaru; }));
        QCOMPARE(home->daftarProyek()->size(), 5);
    }

    // An official added with a password: the password goes in create_pejabat only (the sandbox
    // notes it as its MD5), and no activity text, message or file of the program holds it.
    void pejabatBaru()
    {
        QStringList pesan;
        pesanTertangkap = &pesan;
        const QtMessageHandler lama = qInstallMessageHandler(tangkapPesan);
        const auto pulih = qScopeGuard([&] {
            qInstallMessageHandler(lama);
            pesanTertangkap = nullptr;
        });
        const QString sandi = QStringLiteral("Rahasia#55");
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::pejabat);
        QVERIFY(layar);
        QCOMPARE(layar->tampil().size(), 3);
        DialogForm *f = uji::bukaTambah(shell.get(), layar);
        QVERIFY(f && f->siap());
        f->pilih(QStringLiteral("kry_id"), QStringLiteral("1004"));
        f->setTeks(QStringLiteral("pjbt_nm"), QStringLiteral("andi.app"));
        f->setTeks(QStringLiteral("pjbt_pwd"), sandi);
        f->alihkan(QStringLiteral("jenis"), QStringLiteral("booking"));
        f->alihkan(QStringLiteral("jenis"), QStringLiteral("KPR"));
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Pejabat ditambahkan.")));
        QVERIFY(uji::tungguBaris(layar, "idkaryawan", QStringLiteral("1004")));

        const auto kirim = sandbox.kiriman(QStringLiteral("Ctrl_11102_approval/create_pejabat"));
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(
            uji::ringkasKiriman(kirim.first()),
            QStringLiteral("kry_id=1004|pjbt_nm=andi.app|pjbt_pwd=md5:") +
                QString::fromLatin1(QCryptographicHash::hash(sandi.toUtf8(), QCryptographicHash::Md5).toHex()) +
                QStringLiteral(R"(|approval_detail=[{"can_approve":"true","jenis_app":"booking","pjbt_id":""},)"
                               R"({"can_approve":"true","jenis_app":"KPR","pjbt_id":""}]|isUpload=0|fileUpload=)"));
        const QDate hari = QDate::currentDate();
        QStringList master;
        QVERIFY(tungguSampai([&] {
            master.clear();
            for (const EntriLog &e : tunggu(LogAktivitas::ambil(sesi, hari, hari)))
                if (e.aksi == u"master")
                    master.append(e.detail);
            return master.contains(QStringLiteral("Tambah pejabat approval Andi Saputra"));
        }));
        QVERIFY(!master.join(u'|').contains(sandi));
        tutupAplikasi();
        for (const QString &m : std::as_const(pesan))
            QVERIFY2(!m.contains(sandi), qPrintable(m));
        // The program writes its data folder and its preferences, nothing else.
        QCOMPARE(berkasDengan(direktoriData(), sandi.toUtf8()), QStringList());
        QCOMPARE(berkasDengan(QFileInfo(preferensi().fileName()).absolutePath(), sandi.toUtf8()), QStringList());
    }

    // Two granted kinds taken away: two revocations in the record's order, each answered
    // before the next, then one change with both false.
    void cabutDua()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::pejabat);
        QVERIFY(layar);
        DialogForm *f = uji::bukaUbah(shell.get(), layar, "idkaryawan", QStringLiteral("1006"));
        QVERIFY(f);
        QCOMPARE(f->nilaiMentah(QStringLiteral("jenis")), QStringLiteral("booking,kontrak,KPR"));
        QVERIFY(!f->kontrol(QStringLiteral("pjbt_pwd")));
        f->alihkan(QStringLiteral("jenis"), QStringLiteral("booking"));
        f->alihkan(QStringLiteral("jenis"), QStringLiteral("kontrak"));

        // Held writes show the posts one at a time.
        QVERIFY(sandbox.tunda(1500));
        const auto keadaan = [&] {
            return QStringLiteral("%1/%2")
                .arg(sandbox.kiriman(kCabut).size())
                .arg(sandbox.kiriman(kUbahPejabat).size());
        };
        QStringList langkah{keadaan()};
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguSampai([&] {
            const QString k = keadaan();
            if (langkah.isEmpty() || langkah.last() != k)
                langkah.append(k);
            return k == u"2/1";
        }));
        QCOMPARE(langkah, (QStringList{"0/0", "1/0", "2/0", "2/1"}));
        QVERIFY(sandbox.tunda(0));
        QVERIFY(uji::tungguTersimpan(layar, f, QStringLiteral("Data pejabat disimpan.")));
        QStringList cabut;
        for (const auto &k : sandbox.kiriman(kCabut))
            cabut.append(uji::ringkasKiriman(k));
        QCOMPARE(cabut, (QStringList{"kry_id=1006|pjbt_id=9001", "kry_id=1006|pjbt_id=9002"}));
        QCOMPARE(nilai(sandbox.kiriman(kUbahPejabat).first(), QStringLiteral("approval_detail")),
                 QStringLiteral(R"([{"can_approve":false,"jenis_app":"booking","pjbt_id":"9001"},)"
                                R"({"can_approve":false,"jenis_app":"kontrak","pjbt_id":"9002"},)"
                                R"({"can_approve":false,"jenis_app":"pembatalan","pjbt_id":""},)"
                                R"({"can_approve":true,"jenis_app":"KPR","pjbt_id":"9003"}])"));
        QVERIFY(uji::tungguBaris(layar, "idkaryawan", QStringLiteral("1006")));
        QCOMPARE(uji::baris(layar, "idkaryawan", QStringLiteral("1006")).l("detail_approval").size(), 1);
    }
};

QTEST_MAIN(MasterProyekE2eTest)
#include "master_proyek_e2e_test.moc"
