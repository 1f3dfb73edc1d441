// The customer page end to end as the sales admin: the real application against the real
// sandbox process. Only "Konsumen" in the hub; the page on the home's project; an add that reads
// the project's code and saves the whole record (the sandbox refuses any save short of its fifty
// fields); the region cascade emptied by a new province; the new customer offered by the sales
// form's customer list; an edit that keeps the stored contacts list.
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "models/data_master.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "screens/master_data_hub_screen.h"
#include "services/auth_service.h"
#include "services/data_master_spek.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::kolom;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("14"); // Taman Sentosa

QStringList label(const QList<PilihanMaster> &p)
{
    QStringList h;
    for (const PilihanMaster &x : p)
        h << x.label;
    return h;
}

} // namespace

class MasterKonsumenE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;

    // The customer as Kavera holds it now.
    RekMaster dariKavera(const QString &id)
    {
        auto api = std::make_shared<KaveraApi>(sesi);
        return tunggu(api->rincianMaster(QStringLiteral("Customer/edit"), FormBody{{QStringLiteral("cus_id"), id}},
                                         QStringLiteral("customer"), QStringLiteral("cus_id"), id));
    }

    // The sandbox refuses the next request to the Kavera path, once.
    void tolakSekali(const QByteArray &path)
    {
        const QUrl url(sandbox.alamatPendamping() + QStringLiteral("/_sandbox/tolak_berkas"));
        const JawabanHttp j = tunggu(http::kirim("POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                 "ke=1&pesan=Wilayah+sedang+tidak+tersedia.&path=" + path, 10000));
        QCOMPARE(j.status, 200);
    }

    // Picks `nilai` in a cascade level and waits until the levels below it have their lists.
    static bool pilihTunggu(DialogForm *f, const QString &kunci, const QString &nilai)
    {
        QSignalSpy selesai(f, &DialogForm::selesaiInduk);
        f->pilih(kunci, nilai);
        return tungguSampai([&] {
            for (const QList<QVariant> &a : selesai)
                if (a.value(0).toString() == kunci)
                    return true;
            return false;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("penjualan");
    }

    void cleanup() { tutupAplikasi(); }

    // The sales admin's hub holds one master table: the customers.
    void hanyaKonsumen()
    {
        bukaAplikasi(sesi, kProyek);
        QVERIFY(uji::tungguBeranda(shell.get()));
        QList<Hal> halaman;
        for (const MasterDataHubScreen::Grup &g :
             MasterDataHubScreen::grupTerlihat(InfoAkun::navigasi(sesi, InfoAkun::jabatanTersimpan(sesi))))
            for (Hal h : g.halaman)
                if (spekMaster(h)) // the editor's tables; the unit availability is no master table
                    halaman.append(h);
        QCOMPARE(halaman, QList<Hal>{Hal::konsumen});
    }

    // An add on the home's project: the region levels follow the province, a new province
    // empties the three below; the save reads the next code and stores the whole record, which
    // the sales form's customer list then offers.
    void tambah()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::konsumen);
        QVERIFY(layar);
        QVERIFY2(!layar->muatan()->galat, qPrintable(layar->muatan()->galat.value_or(QString())));
        QVERIFY(!layar->tampil().isEmpty());
        for (const RekMaster &r : layar->tampil())
            QCOMPARE(r.s("prj_id"), kProyek);

        DialogForm *f = uji::bukaTambah(shell.get(), layar);
        QVERIFY(f);
        QVERIFY2(!f->galat(), qPrintable(f->galat().value_or(QString())));
        QCOMPARE(f->nilaiMentah(QStringLiteral("prj_id")), kProyek);
        // The inactive bank is not offered.
        QVERIFY(!label(f->pilihan(QStringLiteral("bank_eksternal_id"))).contains(QStringLiteral("BNI")));

        f->setTeks(QStringLiteral("cus_nm"), QStringLiteral("Rara <b>Anindita</b>"));
        f->setTeks(QStringLiteral("cus_hp"), QStringLiteral("081299887766"));
        f->setTeks(QStringLiteral("cus_hsl_gaji"), QStringLiteral("7.500.000"));
        QVERIFY(pilihTunggu(f, QStringLiteral("cus_provinsi"), QStringLiteral("JAWA TIMUR")));
        QVERIFY(label(f->pilihan(QStringLiteral("cus_kota"))).contains(QStringLiteral("KOTA SURABAYA")));
        QVERIFY(pilihTunggu(f, QStringLiteral("cus_kota"), QStringLiteral("KOTA SURABAYA")));
        QVERIFY(pilihTunggu(f, QStringLiteral("cus_kec"), QStringLiteral("SUKOLILO")));
        QCOMPARE(label(f->pilihan(QStringLiteral("cus_kelurahan"))),
                 QStringList({"KEPUTIH", "KLAMPIS NGASEM", "MENUR PUMPUNGAN", "BATURAN", "KASIYAN"}));
        f->pilih(QStringLiteral("cus_kelurahan"), QStringLiteral("KEPUTIH"));

        QVERIFY(pilihTunggu(f, QStringLiteral("cus_provinsi"), QStringLiteral("JAWA TENGAH")));
        for (const char *k : {"cus_kota", "cus_kec", "cus_kelurahan"})
            QCOMPARE(f->nilaiMentah(QString::fromLatin1(k)), QString());
        QCOMPARE(label(f->pilihan(QStringLiteral("cus_kota"))), QStringList({"KABUPATEN PATI", "KOTA SEMARANG"}));
        QVERIFY(f->pilihan(QStringLiteral("cus_kec")).isEmpty());
        // A district read Kavera refuses shows under its field; a retry reads it again.
        tolakSekali(QByteArrayLiteral("Ctrl_11800_list/list_districts"));
        QVERIFY(pilihTunggu(f, QStringLiteral("cus_kota"), QStringLiteral("KABUPATEN PATI")));
        QVERIFY(f->galatPilihan(QStringLiteral("cus_kec")).has_value());
        QVERIFY(f->pilihan(QStringLiteral("cus_kec")).isEmpty());
        tunggu(f->ulangPilihan(QStringLiteral("cus_kec")));
        QVERIFY(!f->galatPilihan(QStringLiteral("cus_kec")));
        QCOMPARE(label(f->pilihan(QStringLiteral("cus_kec"))), QStringList({"JUWANA", "SUKOLILO"}));
        QVERIFY(pilihTunggu(f, QStringLiteral("cus_kec"), QStringLiteral("SUKOLILO")));
        f->pilih(QStringLiteral("cus_kelurahan"), QStringLiteral("BATURAN"));
        f->setTanggal(QStringLiteral("cus_tgllahir"), QStringLiteral("1990-05-03"));

        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Konsumen ditambahkan.")));
        QVERIFY(uji::tungguBaris(layar, "cus_nm", QStringLiteral("Rara <b>Anindita</b>")));
        const RekMaster baru = uji::baris(layar, "cus_nm", QStringLiteral("Rara <b>Anindita</b>"));
        QCOMPARE(baru.s("cus_kd"), QStringLiteral("CUS-TSN-0022"));
        const RekMaster simpan = dariKavera(baru.s("cus_id"));
        QCOMPARE(simpan.s("prj_id"), kProyek);
        QCOMPARE(simpan.s("cus_provinsi"), QStringLiteral("JAWA TENGAH"));
        QCOMPARE(simpan.s("cus_kota"), QStringLiteral("KABUPATEN PATI"));
        QCOMPARE(simpan.s("cus_kelurahan"), QStringLiteral("BATURAN"));
        QCOMPARE(simpan.s("cus_hsl_gaji"), QStringLiteral("7500000"));
        QCOMPARE(simpan.kirim("personal_kontaks"), QStringLiteral("[]"));
        QCOMPARE(simpan.s("cus_tgllahir"), QStringLiteral("1990-05-03"));

        // The sales form reads its customers afresh when it opens: the new one is offered.
        MasterData md(std::make_shared<KaveraApi>(sesi));
        QStringList nama;
        for (const Konsumen &k : tunggu(md.konsumen(kProyek)))
            nama << k.nama;
        QVERIFY(nama.contains(QStringLiteral("Rara <b>Anindita</b>")));
    }

    // An edit of the customer with a contacts list sends the list back as stored.
    void ubahKontakTetap()
    {
        const QString id = QStringLiteral("30037");
        const QString kontak = QString::fromStdString(json::tulis(*dariKavera(id).nilai("personal_kontaks")));
        QVERIFY(kontak.startsWith(u"[{\"nama\":\"Hendra Wijaya\""));

        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::konsumen);
        QVERIFY(layar);
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "cus_id", id);
        QVERIFY(d);
        QVERIFY(!d->galat());
        d->tombolUbah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f);
        QVERIFY2(!f->galat(), qPrintable(f->galat().value_or(QString())));
        // The stored amounts open as their numbers; the inactive bank stays the customer's own.
        QCOMPARE(f->nilaiMentah(QStringLiteral("cus_hsl_tmbhn")), QStringLiteral("1500,5"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("bank_eksternal_id")), QStringLiteral("3"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("cus_kec")), QStringLiteral("SUKOLILO"));
        f->setTeks(QStringLiteral("cus_hp"), QStringLiteral("081233459999"));
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data konsumen disimpan.")));

        const RekMaster sesudah = dariKavera(id);
        QCOMPARE(sesudah.s("cus_hp"), QStringLiteral("081233459999"));
        QCOMPARE(QString::fromStdString(json::tulis(*sesudah.nilai("personal_kontaks"))), kontak);
        QCOMPARE(sesudah.s("cus_hsl_tmbhn"), QStringLiteral("1500.5"));
        QCOMPARE(sesudah.s("cus_kd"), QStringLiteral("CUS-TSN-0019"));
    }
};

QTEST_MAIN(MasterKonsumenE2eTest)
#include "master_konsumen_e2e_test.moc"
