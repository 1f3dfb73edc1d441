// The alarm settings page against a loopback companion server and Kavera: the load and its
// failures, the schedule controls and the changed flag, the save (its check, a refusal, a stale
// copy), the leave question, the recipients with the people picker, and the test section (its
// first load, a send, a send whose answer was lost). With LOTWISE_GAMBAR it writes the page wide
// and narrow, light and dark, the picker and the test section.
#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <mutex>
#include <utility>

#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/pengaturan_alarm_screen.h"
#include "screens/alarm/pilih_orang_dialog.h"
#include "screens/alarm/uji_alarm_section.h"
#include "services/alarm_tim.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/saklar.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;

namespace {

const QByteArray kAlarm = "/api/alarm/KRS";

// The companion server's alarm service as the page sees it: the status, the test data and the
// answers to the actions, changed by the test between steps (read on the server's thread).
struct Pendamping {
    std::mutex kunci;
    QByteArray status;
    QByteArray dataUji;
    QList<JawabanUji> aksi;       // the next answers to posts; then {"status": true}
    QByteArray statusSesudahPost; // when set, the status from the next post on
    bool dataUjiGagal = false;

    void atur(const std::function<void(Pendamping &)> &f)
    {
        std::lock_guard<std::mutex> g(kunci);
        f(*this);
    }
    JawabanUji jawab(const uji::PermintaanTercatat &r)
    {
        std::lock_guard<std::mutex> g(kunci);
        if (r.metode == "POST") {
            if (!statusSesudahPost.isEmpty())
                status = std::exchange(statusSesudahPost, {});
            if (!aksi.isEmpty())
                return aksi.takeFirst();
            return JawabanUji::json(j("{'status':true}"));
        }
        if (r.query == "uji=1")
            return dataUjiGagal ? JawabanUji::dengan(500, "x", "text/plain") : JawabanUji::json(dataUji);
        return JawabanUji::json(status);
    }
};

QByteArray statusDengan(const char *diubah, const char *oleh, const char *tambahan = "")
{
    return QByteArray("{\"status\":true,\"konfigurasi\":{\"mulai\":\"13:00\",\"selesai\":\"17:00\","
                      "\"batas_am\":\"16:30\",\"diubah\":\"") +
           diubah + "\",\"oleh\":\"" + oleh + "\"" + tambahan + "}}";
}

const char *const kProyekGar =
    ",\"proyek\":{\"11\":{\"staff\":[{\"id\":\"1001\",\"nama\":\"RINA KASIR\",\"divisi\":\"kasir\"},"
    "{\"id\":\"1301\",\"nama\":\"Tono\"}],\"pimpro\":[{\"id\":\"1005\",\"nama\":\"Pak Pimpro\"}],\"am\":[]}}";

// The first shown widget of that name under `akar` (a part being replaced stays, hidden, until
// the event loop deletes it).
template <typename T> T *cari(QWidget *akar, const QString &nama)
{
    if (!akar)
        return nullptr;
    for (T *w : akar->findChildren<T *>(nama))
        if (w->isVisibleTo(akar))
            return w;
    return nullptr;
}

TeksTema *teksDi(QWidget *akar, const QString &nama)
{
    return cari<TeksTema>(akar, nama);
}

// The POST bodies sent so far, decoded.
QList<boost::json::object> kiriman(const uji::KaveraUji &k)
{
    QList<boost::json::object> r;
    for (const uji::PermintaanTercatat &p : k.ke(kAlarm))
        if (p.metode == "POST")
            r.append(uji::objek(p.body));
    return r;
}

} // namespace

class PengaturanAlarmScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::shared_ptr<Pendamping> pendamping;
    std::unique_ptr<QWidget> jendela;
    QPointer<PengaturanAlarmScreen> layar;

    void buka(int lebar = 1280)
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, 900);
        auto *v = new QVBoxLayout(jendela.get());
        v->setContentsMargins(0, 0, 0, 0);
        KontenShell *h = PengaturanAlarmScreen::halaman(uji::sesiKasir());
        layar = qobject_cast<PengaturanAlarmScreen *>(h->isi());
        v->addWidget(h);
        jendela->show();
    }
    // Loaded, and laid out (presses land on the controls).
    bool dimuat()
    {
        const bool ok = QTest::qWaitFor([this] { return layar && !layar->memuat(); }, 10000);
        uji::tenang();
        return ok;
    }
    Tombol *tombol(const QString &nama) { return cari<Tombol>(jendela.get(), nama); }
    ChipPil *chip(const QString &nama) { return cari<ChipPil>(jendela.get(), nama); }
    QString subjudul()
    {
        TeksTema *t = teksDi(jendela.get(), QStringLiteral("alarm.subjudul"));
        return t ? t->teks() : QStringLiteral("<tanpa>");
    }
    KerangkaDialog *dialog(const QString &nama)
    {
        KerangkaDialog *d = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                d = cari<KerangkaDialog>(jendela.get(), nama);
                return d != nullptr;
            },
            5000);
        return d;
    }
    // Waits until no dialog layer covers the window any more (a closing one still takes presses).
    bool tanpaDialog()
    {
        const bool ok = QTest::qWaitFor([this] { return !cari<DialogMotion>(jendela.get(), QString()); }, 5000);
        if (!ok)
            for (DialogMotion *d : jendela->findChildren<DialogMotion *>())
                qWarning() << "dialog still open:" << d << (d->isi() ? d->isi()->objectName() : QString());
        return ok;
    }
    // The card of the yes/no question, once it is shown.
    QWidget *pertanyaan(const QString &nama)
    {
        QWidget *w = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                w = cari<QWidget>(jendela.get(), nama);
                return w != nullptr;
            },
            5000);
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(muatFont());
        uji::terapkanTema();
    }
    void init()
    {
        InfoAkun::bersihkan();
        AlarmTim::reset();
        KirimUji::intervalMs() = 30'000;
        jam::aturUji([] { return QDateTime(QDate(2027, 1, 4), QTime(10, 0)); });
        kavera = std::make_unique<uji::KaveraUji>();
        pendamping = std::make_shared<Pendamping>();
        pendamping->atur([](Pendamping &p) {
            p.status = statusDengan("2027-01-04 09:00:00", "Yoga Pratama", kProyekGar);
            p.dataUji = j("{'status':true,'pengguna':[{'id':'kasir','nama':'RINA','jabatan':'KASIR','online':true},"
                          "{'id':'kpr','nama':'Dewi','online':false,'terakhir':'2027-01-03T16:05:00'}],"
                          "'uji':[{'id':'u1','kepada':'kasir','nama':'rina','jenis':'staff','oleh':'yoga',"
                          "'waktu':'2027-01-04T09:40:00','tampil':'2027-01-04T09:41:00','cara':'aplikasi'}]}");
        });
        std::shared_ptr<Pendamping> p = pendamping;
        kavera->server.jawabDengan([p](const uji::PermintaanTercatat &r) {
            if (r.path == kAlarm)
                return p->jawab(r);
            return JawabanUji::dengan(404, "{}");
        });
        kavera->server.jawab("/api/Ctrl_11800_list/list_proyek",
                             ok("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':'GRIYA ASRI RESIDENCE'},"
                                "{'prj_id':'14','prj_nm':'TAMAN SENTOSA'}]}"));
        kavera->server.jawab(
            "/api/Karyawan/getAll",
            ok("{'status':true,'list_data':[{'kry_id':'1001','kry_nm':'RINA KASIR','jab_nm':'KASIR'},"
               "{'kry_id':'1003','kry_nm':'Dewi Admin','jab_nm':'ADMIN KPR'},"
               "{'kry_id':'1007','kry_nm':'Fajar','jab_nm':'STAFF KEUANGAN'},"
               "{'kry_id':'1009','kry_nm':'Bukan Tim','jab_nm':'KASIR'},"
               "{'kry_id':'1005','kry_nm':'Pak Pimpro','jab_nm':'PIMPRO'},{'kry_id':'1301','jab_nm':'TEKNIK'}]}"));
        kavera->server.jawab("/api/Ctrl_210_proyek/proyek_get_team",
                             ok("{'status':true,'proyek_team':[{'prj_id':'11','kry_id':'1001'},"
                                "{'prj_id':'11','kry_id':'1003'},{'prj_id':'11','kry_id':'1007'}]}"));
    }
    void cleanup()
    {
        jendela.reset();
        QVERIFY(uji::tungguJaringanSepi());
        kavera.reset();
        jam::aturUji({});
        AlarmTim::reset();
        InfoAkun::bersihkan();
    }

    // Loaded: the stamp's author in the header, "Simpan" off until an edit; a save goes out
    // with the edit, says so and turns the flag off; the header names the server's new author.
    void muatUbahSimpan()
    {
        buka();
        QVERIFY(dimuat());
        QVERIFY(layar->konfig());
        QCOMPARE(subjudul(),
                 QStringLiteral("Alarm tugas staff & laporan ke Pimpro / Area Manager  ·  terakhir oleh Yoga Pratama"));
        Tombol *simpan = tombol(QStringLiteral("alarm.simpan"));
        QVERIFY(simpan && !simpan->isEnabled());

        cari<IkonBulat>(jendela.get(), QStringLiteral("alarm.maksTunda.tambah"))->klik();
        QVERIFY(layar->berubah());
        QCOMPARE(teksDi(jendela.get(), QStringLiteral("alarm.maksTunda.nilai"))->teks(), QStringLiteral("4×"));
        QVERIFY(tombol(QStringLiteral("alarm.simpan"))->isEnabled());

        // After the save the status carries the server's new stamp.
        pendamping->atur([](Pendamping &p) {
            p.statusSesudahPost = statusDengan("2027-01-04 10:00:00", "Admin Baru", ",\"maks_tunda\":4");
        });
        uji::tunggu(layar->simpan());
        const boost::json::object body = kiriman(*kavera).first();
        QCOMPARE(body.at("aksi").as_string(), "konfigurasi");
        QCOMPARE(body.at("konfigurasi").as_object().at("maks_tunda").as_int64(), 4);
        QCOMPARE(body.at("diubah_dasar").as_string(), "2027-01-04 09:00:00");
        QCOMPARE(snack::sekarang(layar), QStringLiteral("Pengaturan alarm tersimpan untuk semua perangkat."));
        QVERIFY(!layar->berubah());
        QVERIFY(!tombol(QStringLiteral("alarm.simpan"))->isEnabled());
        QVERIFY(subjudul().endsWith(QStringLiteral("terakhir oleh Admin Baru")));
    }

    // A refusal in a 200 answer keeps the edit and the flag; a copy older than the server's is
    // not posted: the page asks to load again.
    void simpanGagal()
    {
        buka();
        QVERIFY(dimuat());
        chip(QStringLiteral("alarm.hari.7"))->klik();
        QCOMPARE(layar->konfig()->hari, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        pendamping->atur([](Pendamping &p) {
            p.aksi = {JawabanUji::json(j("{'status':false,'message':'Hanya jabatan IT yang boleh mengubah "
                                         "pengaturan alarm.'}"))};
        });
        uji::tunggu(layar->simpan());
        QCOMPARE(snack::sekarang(layar), QStringLiteral("Hanya jabatan IT yang boleh mengubah pengaturan alarm."));
        QVERIFY(layar->berubah());
        QCOMPARE(layar->konfig()->hari.size(), 7);
        QVERIFY(tombol(QStringLiteral("alarm.simpan"))->isEnabled());

        // Another device saved meanwhile.
        pendamping->atur([](Pendamping &p) { p.status = statusDengan("2027-01-04 09:50:00", "Dewi Admin"); });
        const int dikirim = int(kiriman(*kavera).size());
        QCoro::Task<void> t = layar->simpan();
        QWidget *tanya = pertanyaan(QStringLiteral("alarm.basi"));
        QVERIFY(tanya);
        QVERIFY(teksDi(tanya, QStringLiteral("konfirmasi.teks"))->teks().contains(QStringLiteral("Dewi Admin")));
        QCOMPARE(int(kiriman(*kavera).size()), dikirim);
        // "Muat ulang" drops the edits and shows the server's settings.
        cari<Tombol>(tanya, QStringLiteral("dialog.ya"))->klik();
        uji::tunggu(std::move(t));
        QVERIFY(dimuat());
        QVERIFY(!layar->berubah());
        QCOMPARE(layar->konfig()->oleh, QStringLiteral("Dewi Admin"));
        QCOMPARE(int(kiriman(*kavera).size()), dikirim);
    }

    // The Area Manager time outside the alarm hours is refused before anything is sent.
    void cekJamAm()
    {
        buka();
        QVERIFY(dimuat());
        KonfigAlarm::Ubah u;
        u.batasAm = QStringLiteral("17:00");
        layar->set(layar->konfig()->salin(u));
        uji::tunggu(layar->simpan());
        QCOMPARE(snack::sekarang(layar),
                 QStringLiteral("Laporan Area Manager (17:00) harus di antara jam mulai 13:00 dan jam pulang 17:00 — "
                                "di luar jam kerja alarm tidak dibunyikan."));
        QVERIFY(kiriman(*kavera).isEmpty());
        QVERIFY(layar->berubah());
    }

    // The schedule controls: a time picked (even the same one) marks the page changed; snooze
    // choices up to six, the last one kept; the summary hour only with a summary day.
    void kontrolJadwal()
    {
        buka();
        QVERIFY(dimuat());
        auto *mulai = cari<QWidget>(jendela.get(), QStringLiteral("alarm.mulai"));
        QVERIFY(mulai);
        QTest::mouseClick(mulai, Qt::LeftButton);
        KerangkaDialog *d = dialog(QStringLiteral("dialogJam"));
        QVERIFY(d);
        QCOMPARE(teksDi(d, QStringLiteral("dialogJam.jam.nilai"))->teks(), QStringLiteral("13"));
        cari<Tombol>(d, QStringLiteral("dialogJam.pilih"))->klik();
        QTRY_VERIFY(layar->berubah());
        QVERIFY(tanpaDialog());
        QCOMPARE(layar->konfig()->mulai, QStringLiteral("13:00"));

        uji::tenang();
        mulai = cari<QWidget>(jendela.get(), QStringLiteral("alarm.mulai"));
        QTest::mouseClick(mulai, Qt::LeftButton);
        d = dialog(QStringLiteral("dialogJam"));
        QVERIFY(d);
        cari<IkonBulat>(d, QStringLiteral("dialogJam.jam.turun"))->klik();
        cari<IkonBulat>(d, QStringLiteral("dialogJam.menit.turun"))->klik();
        cari<Tombol>(d, QStringLiteral("dialogJam.pilih"))->klik();
        QTRY_COMPARE(layar->konfig()->mulai, QStringLiteral("12:59"));

        // Snooze choices: add through the dialog, up to six.
        for (const char *menit : {"45", "90", "120"}) {
            chip(QStringLiteral("alarm.tunda.tambah"))->klik();
            KerangkaDialog *m = dialog(QStringLiteral("alarm.dialogMenit"));
            QVERIFY(m);
            QLineEdit *e = cari<QLineEdit>(m, QString());
            QVERIFY(e);
            QTest::keyClicks(e, QString::fromLatin1(menit));
            QTest::keyClick(e, Qt::Key_Return);
            QVERIFY(tanpaDialog());
        }
        QTRY_COMPARE(layar->konfig()->tunda, (QList<int>{15, 30, 45, 60, 90, 120}));
        QVERIFY(!chip(QStringLiteral("alarm.tunda.tambah")));
        QCOMPARE(chip(QStringLiteral("alarm.tunda.120"))->label(), QStringLiteral("2 jam"));
        chip(QStringLiteral("alarm.tunda.90"))->hapus();
        QVERIFY(chip(QStringLiteral("alarm.tunda.tambah")));
        for (int n : {15, 30, 45, 60})
            chip(QStringLiteral("alarm.tunda.") + QString::number(n))->hapus();
        QCOMPARE(layar->konfig()->tunda, QList<int>{120});
        QVERIFY(!chip(QStringLiteral("alarm.tunda.120"))->bisaHapus());

        // The limit stays within 1 … 10.
        auto *kurang = cari<IkonBulat>(jendela.get(), QStringLiteral("alarm.maksTunda.kurang"));
        for (int i = 0; i < 5 && kurang->isEnabled(); ++i) {
            kurang->klik();
            kurang = cari<IkonBulat>(jendela.get(), QStringLiteral("alarm.maksTunda.kurang"));
        }
        QCOMPARE(layar->konfig()->maksTunda, 1);
        QVERIFY(!kurang->isEnabled());

        // No summary day: no summary hour, its value kept.
        QVERIFY(cari<QWidget>(jendela.get(), QStringLiteral("alarm.jamRingkasan")));
        chip(QStringLiteral("alarm.ringkasan.6"))->klik();
        QVERIFY(layar->konfig()->ringkasan.isEmpty());
        QVERIFY(!cari<QWidget>(jendela.get(), QStringLiteral("alarm.jamRingkasan")));
        chip(QStringLiteral("alarm.ringkasan.6"))->klik();
        QCOMPARE(layar->konfig()->jamRingkasan, QStringLiteral("11:00"));
        QVERIFY(cari<QWidget>(jendela.get(), QStringLiteral("alarm.jamRingkasan")));
    }

    // Leaving: at once without edits; with edits the question, "Tetap di sini" stays, "Buang" goes.
    void tinggalkan()
    {
        buka();
        QVERIFY(dimuat());
        auto *bingkai = qobject_cast<KontenShell *>(layar->parentWidget());
        QVERIFY(bingkai && bingkai->bolehPindah());
        QVERIFY(uji::tunggu(bingkai->bolehPindah()()));

        chip(QStringLiteral("alarm.hari.1"))->klik();
        for (const char *tombolNama : {"dialog.tidak", "dialog.ya"}) {
            QCoro::Task<bool> t = bingkai->bolehPindah()();
            QWidget *tanya = pertanyaan(QStringLiteral("alarm.buang"));
            QVERIFY(tanya);
            QCOMPARE(teksDi(tanya, QStringLiteral("konfirmasi.judul"))->teks(), QStringLiteral("Buang perubahan?"));
            QCOMPARE(teksDi(tanya, QStringLiteral("konfirmasi.teks"))->teks(),
                     QStringLiteral("Pengaturan alarm belum disimpan."));
            Tombol *b = cari<Tombol>(tanya, QString::fromLatin1(tombolNama));
            QCOMPARE(b->label(), QString::fromLatin1(tombolNama) == u"dialog.tidak" ? QStringLiteral("Tetap di sini")
                                                                                    : QStringLiteral("Buang"));
            b->klik();
            QCOMPARE(uji::tunggu(std::move(t)), QString::fromLatin1(tombolNama) == u"dialog.ya");
            QVERIFY(tanpaDialog());
        }
    }

    // A failed employee list shows the message panel; "Coba lagi" loads the page. A failed
    // team list does not stop the load.
    void gagalMuat()
    {
        kavera->server.jawab("/api/Karyawan/getAll",
                             JawabanUji::dengan(200, j("{'status':false,'message':'Data karyawan tidak terbaca'}")));
        kavera->server.jawab("/api/Ctrl_210_proyek/proyek_get_team", JawabanUji::dengan(500, "x", "text/plain"));
        buka();
        QVERIFY(dimuat());
        auto *pesan = cari<PesanLaporan>(jendela.get(), QStringLiteral("alarm.gagal"));
        QVERIFY(pesan);
        QCOMPARE(pesan->judul(), QStringLiteral("Gagal memuat pengaturan alarm"));
        QVERIFY(!layar->konfig());
        QVERIFY(!tombol(QStringLiteral("alarm.simpan"))->isEnabled());

        kavera->server.jawab("/api/Karyawan/getAll",
                             ok("{'status':true,'list_data':[{'kry_id':'1001','kry_nm':'Rina','jab_nm':'KASIR'}]}"));
        pesan->tombolCoba()->klik();
        QVERIFY(QTest::qWaitFor([this] { return layar->konfig().has_value(); }, 10000));
        QVERIFY(cari<QWidget>(jendela.get(), QStringLiteral("alarm.panelJadwal")));
    }

    // The recipients: the picker of "Admin KPR" offers the team, the chosen people and their
    // matches first; a person of "Kasir" picked there moves; the Area Manager picker has no switch.
    void penerima()
    {
        buka();
        QVERIFY(dimuat());
        QWidget *kartu = cari<QWidget>(jendela.get(), QStringLiteral("alarm.proyek.11"));
        QVERIFY(kartu);
        // Row 1 is "Admin KPR".
        const QPointer<QWidget> kartuLain = cari<QWidget>(jendela.get(), QStringLiteral("alarm.proyek.14"));
        QVERIFY(kartuLain);
        QWidget *kpr = cari<QWidget>(kartu, QStringLiteral("alarm.proyek.11.1"));
        QCOMPARE(kpr->property("label").toString(), QStringLiteral("Admin KPR"));
        cari<ChipPil>(kpr, QStringLiteral("pilih"))->klik();
        KerangkaDialog *d = dialog(QStringLiteral("pilihOrang"));
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Admin KPR · Griya Asri Residence"));
        auto *daftar = cari<DaftarCentangOrang>(d, QStringLiteral("pilihOrang.daftar"));
        QVERIFY(daftar);
        const auto ids = [daftar] {
            QStringList s;
            for (int i = 0; i < int(daftar->tampil().size()); ++i)
                s << daftar->entriDi(i).orang.id;
            return s.join(u',');
        };
        // The team of project 11 (sorted by name), the KPR title first.
        QCOMPARE(ids(), QStringLiteral("1003,1007,1001"));
        QCOMPARE(teksDi(d, QStringLiteral("pilihOrang.ketTim"))->teks(),
                 QStringLiteral("Hanya tim proyek ini (3 orang, dari User Proyek Kavera)"));
        QTest::mouseClick(cari<Saklar>(d, QStringLiteral("pilihOrang.semua")), Qt::LeftButton);
        QCOMPARE(ids(), QStringLiteral("1003,1009,1007,1005,1001"));
        QTest::keyClicks(cari<QLineEdit>(d, QStringLiteral("pilihOrang.cari.edit")), QStringLiteral("kasir"));
        QCOMPARE(ids(), QStringLiteral("1009,1001"));
        daftar->klikBaris(1); // Rina, a cashier of the project
        QCOMPARE(teksDi(d, QStringLiteral("pilihOrang.jumlah"))->teks(), QStringLiteral("1 dipilih"));
        cari<Tombol>(d, QStringLiteral("pilihOrang.pakai"))->klik();
        QTRY_VERIFY(layar->berubah());
        QVERIFY(tanpaDialog());
        const QList<OrangAlarm> staff = layar->konfig()->proyek.first().orang(LevelAlarm::staff);
        QCOMPARE(staff[0].id, QStringLiteral("1301")); // no division: "Staff lain"
        QCOMPARE(staff[1].id, QStringLiteral("1001"));
        QVERIFY(staff[1].divisi == DivisiAlarm::kpr);
        QVERIFY(layar->berubah());
        // Only the card of the project that changed is built again.
        QVERIFY(kartuLain && kartuLain->isVisibleTo(jendela.get()));
        QWidget *kprBaru = cari<QWidget>(jendela.get(), QStringLiteral("alarm.proyek.11.1"));
        QVERIFY(cari<ChipPil>(kprBaru, QStringLiteral("orang.1001")));
        QVERIFY(!cari<ChipPil>(cari<QWidget>(jendela.get(), QStringLiteral("alarm.proyek.11.0")),
                               QStringLiteral("orang.1001")));

        // A chip's remove button takes the person out of that row.
        cari<ChipPil>(cari<QWidget>(jendela.get(), QStringLiteral("alarm.proyek.11.5")), QStringLiteral("orang.1005"))
            ->hapus();
        QVERIFY(layar->konfig()->proyek.first().orang(LevelAlarm::pimpro).isEmpty());

        // "Area Manager" (the last row) offers every employee, without the switch; "Batal" keeps the row.
        kartu = cari<QWidget>(jendela.get(), QStringLiteral("alarm.proyek.11"));
        QWidget *am = nullptr;
        for (QWidget *w : kartu->findChildren<QWidget *>())
            if (w->property("label").toString() == u"Area Manager")
                am = w;
        QVERIFY(am);
        cari<ChipPil>(am, QStringLiteral("pilih"))->klik();
        d = dialog(QStringLiteral("pilihOrang"));
        QVERIFY(d);
        QVERIFY(!cari<Saklar>(d, QStringLiteral("pilihOrang.semua")));
        QCOMPARE(cari<DaftarCentangOrang>(d, QStringLiteral("pilihOrang.daftar"))->tampil().size(), 5);
        const KonfigAlarm sebelum = *layar->konfig();
        cari<DaftarCentangOrang>(d, QStringLiteral("pilihOrang.daftar"))->klikBaris(0);
        cari<Tombol>(d, QStringLiteral("pilihOrang.batal"))->klik();
        uji::tenang();
        QCOMPARE(*layar->konfig(), sebelum);
    }

    // The test section: the history row, the chip with the online count, a send's message and
    // the recipients cleared after it.
    void kirimUji()
    {
        buka();
        QVERIFY(dimuat());
        auto *kirim = cari<KirimUji>(jendela.get(), QStringLiteral("ujiAlarm.kirim"));
        QVERIFY(kirim);
        QTRY_VERIFY(kirim->data().has_value());
        QCOMPARE(cari<ChipPil>(kirim, QStringLiteral("ujiAlarm.pilih"))->label(),
                 QStringLiteral("Pilih penerima (1 online)"));
        Tombol *b = cari<Tombol>(kirim, QStringLiteral("ujiAlarm.kirimUji"));
        QCOMPARE(b->label(), QStringLiteral("Kirim uji"));
        QVERIFY(!b->isEnabled());
        // The caption reads as written, not in capitals.
        QCOMPARE(cari<TeksTema>(kirim, QStringLiteral("ujiAlarm.riwayat.judul"))->teks(),
                 QStringLiteral("Riwayat uji 24 jam terakhir"));
        QWidget *r = cari<QWidget>(kirim, QStringLiteral("ujiAlarm.riwayat.0"));
        QVERIFY(r);
        QCOMPARE(teksDi(r, QStringLiteral("status"))->teks(), QStringLiteral("Tampil 09:41 · aplikasi"));
        QCOMPARE(teksDi(r, QStringLiteral("nama"))->teks(), QStringLiteral("Rina"));
        QCOMPARE(teksDi(r, QStringLiteral("keterangan"))->teks(),
                 QStringLiteral("Alarm staff · dikirim 09:40 · oleh Yoga"));

        kirim->setKepada({OrangAlarm{QStringLiteral("kasir"), QStringLiteral("RINA"), std::nullopt}});
        QCOMPARE(cari<Tombol>(kirim, QStringLiteral("ujiAlarm.kirimUji"))->label(),
                 QStringLiteral("Kirim uji ke 1 orang"));
        pendamping->atur(
            [](Pendamping &p) { p.aksi = {JawabanUji::json(j("{'status':true,'uji':[],'online':['kasir']}"))}; });
        uji::tunggu(kirim->kirim());
        QCOMPARE(
            snack::sekarang(kirim),
            QStringLiteral("Uji \"Alarm staff\" dikirim ke 1 orang. 1 sedang membuka aplikasi — langsung tampil."));
        QVERIFY(kirim->kepada().isEmpty());
        const boost::json::object body = kiriman(*kavera).last();
        QCOMPARE(body.at("aksi").as_string(), "uji");
        QCOMPARE(body.at("jenis").as_string(), "staff");
    }

    // A send whose answer never came: no second send until the history was read again; a test
    // that reached the server then counts as sent, and its recipient is no longer offered a resend.
    void kirimTerputus()
    {
        buka();
        QVERIFY(dimuat());
        auto *kirim = cari<KirimUji>(jendela.get(), QStringLiteral("ujiAlarm.kirim"));
        QTRY_VERIFY(kirim->data().has_value());
        kirim->setJenis(JenisUji::am);
        kirim->setKepada({OrangAlarm{QStringLiteral("kasir"), QStringLiteral("RINA"), std::nullopt},
                          OrangAlarm{QStringLiteral("kpr"), QStringLiteral("Dewi"), std::nullopt}});
        pendamping->atur([](Pendamping &p) {
            p.aksi = {JawabanUji::terputus(), JawabanUji::terputus()};
            p.dataUjiGagal = true;
        });
        uji::tunggu(kirim->kirim());
        QVERIFY(kirim->memeriksa());
        QVERIFY(!cari<Tombol>(kirim, QStringLiteral("ujiAlarm.kirimUji"))->isEnabled());
        QVERIFY(cari<QWidget>(kirim, QStringLiteral("ujiAlarm.periksa")));
        const int posts = int(kiriman(*kavera).size());
        uji::tunggu(kirim->kirim()); // refused while the history is unknown
        QCOMPARE(int(kiriman(*kavera).size()), posts);

        // The history now holds the test to "kasir": only "kpr" stays chosen.
        pendamping->atur([](Pendamping &p) {
            p.dataUjiGagal = false;
            p.dataUji =
                j("{'status':true,'pengguna':[{'id':'kasir','nama':'RINA','online':true},"
                  "{'id':'kpr','nama':'Dewi','online':false}],"
                  "'uji':[{'id':'baru','kepada':'kasir','nama':'rina','jenis':'am','sampai':'2027-01-04T10:30:00'},"
                  "{'id':'u1','kepada':'kasir','nama':'rina','jenis':'staff','tampil':'2027-01-04T09:41:00'}]}");
        });
        cari<Tombol>(kirim, QStringLiteral("ujiAlarm.periksaLagi"))->klik();
        QTRY_VERIFY(!kirim->memeriksa());
        QCOMPARE(kirim->kepada().size(), 1);
        QCOMPARE(kirim->kepada().first().id, QStringLiteral("kpr"));
        QVERIFY(cari<Tombol>(kirim, QStringLiteral("ujiAlarm.kirimUji"))->isEnabled());
        QCOMPARE(teksDi(cari<QWidget>(kirim, QStringLiteral("ujiAlarm.riwayat.0")), QStringLiteral("status"))->teks(),
                 QStringLiteral("Menunggu · sedang online"));
    }

    // Before the first answer a progress bar; a failed first answer the failure line, which the
    // next good refresh (here an alarm event) replaces.
    void ujiPertama()
    {
        pendamping->atur([](Pendamping &p) { p.dataUjiGagal = true; });
        buka();
        QVERIFY(dimuat());
        auto *kirim = cari<KirimUji>(jendela.get(), QStringLiteral("ujiAlarm.kirim"));
        QTRY_VERIFY(kirim->gagal());
        QVERIFY(cari<QWidget>(kirim, QStringLiteral("ujiAlarm.gagal")));
        pendamping->atur([](Pendamping &p) { p.dataUjiGagal = false; });
        AlarmTim::kabar = AlarmTim::kabar.value() + 1;
        QTRY_VERIFY(kirim->data().has_value());
        QVERIFY(!kirim->gagal());
        QVERIFY(!cari<QWidget>(kirim, QStringLiteral("ujiAlarm.gagal")));
        QVERIFY(cari<QWidget>(kirim, QStringLiteral("ujiAlarm.riwayat.0")));
    }

    // A preview on this device shows the settings as edited (not yet saved) and sends nothing.
    void pratinjauLokal()
    {
        buka();
        QVERIFY(dimuat());
        cari<IkonBulat>(jendela.get(), QStringLiteral("alarm.maksTunda.tambah"))->klik();
        cari<IkonBulat>(jendela.get(), QStringLiteral("alarm.maksTunda.tambah"))->klik();
        QCOMPARE(layar->konfig()->maksTunda, 5);
        tombol(QStringLiteral("ujiAlarm.lokal.staff"))->klik();
        JendelaAlarm *j = nullptr;
        QTRY_VERIFY((j = [] {
                        for (QWidget *w : QApplication::topLevelWidgets())
                            if (auto *ja = qobject_cast<JendelaAlarm *>(w); ja && ja->isVisible())
                                return ja;
                        return static_cast<JendelaAlarm *>(nullptr);
                    }()) != nullptr);
        QStringList semua;
        for (const TeksTema *t : j->findChildren<TeksTema *>())
            semua << t->teks();
        for (const Tombol *t : j->findChildren<Tombol *>())
            semua << t->label();
        QVERIFY2(semua.join(u'|').contains(QStringLiteral("SISA 5×")), qPrintable(semua.join(u'|')));
        j->tutup();
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(kiriman(*kavera).isEmpty());
        QVERIFY(layar->berubah());
    }

    // The section reads the test data again at its interval; a send that ends after the page
    // was closed changes nothing.
    void berkalaDanTutup()
    {
        KirimUji::intervalMs() = 40;
        buka();
        QVERIFY(dimuat());
        const auto bacaUji = [this] {
            int n = 0;
            for (const uji::PermintaanTercatat &r : kavera->ke(kAlarm))
                n += r.query == "uji=1";
            return n;
        };
        QTRY_VERIFY(bacaUji() >= 3);

        auto *kirim = cari<KirimUji>(jendela.get(), QStringLiteral("ujiAlarm.kirim"));
        QTRY_VERIFY(kirim->data().has_value());
        kirim->setKepada({OrangAlarm{QStringLiteral("kasir"), QStringLiteral("RINA"), std::nullopt}});
        auto pintu = std::make_shared<uji::PintuUji>();
        pendamping->atur([pintu](Pendamping &p) {
            p.aksi = {JawabanUji::json(uji::j("{'status':true,'uji':[],'online':[]}")).ditahan(pintu)};
        });
        QCoro::Task<void> t = kirim->kirim();
        QTRY_COMPARE(kiriman(*kavera).size(), 1);
        jendela.reset();
        pintu->buka();
        uji::tunggu(std::move(t));
        QVERIFY(uji::tungguJaringanSepi());
    }

    // Pictures for a look by eye.
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 420}) {
                buka(lebar);
                QVERIFY(dimuat());
                auto *kirim = cari<KirimUji>(jendela.get(), QStringLiteral("ujiAlarm.kirim"));
                QTRY_VERIFY(kirim->data().has_value());
                kirim->setKepada({OrangAlarm{QStringLiteral("kasir"), QStringLiteral("RINA"), std::nullopt}});
                uji::tenang();
                // The whole page at once: the window as tall as its content.
                jendela->resize(lebar, 2900);
                QTest::qWait(900);
                const QString akhiran = QString(gelap ? "_gelap" : "_terang") + (lebar > 720 ? "_lebar" : "_sempit");
                QVERIFY(jendela->grab().save(folder + QStringLiteral("/pengaturan_alarm") + akhiran + ".png"));
                QVERIFY(cari<QWidget>(jendela.get(), QStringLiteral("alarm.panelUji"))
                            ->grab()
                            .save(folder + QStringLiteral("/pengaturan_alarm_uji") + akhiran + ".png"));
                jendela->resize(lebar, 900);
                uji::tenang();
                QWidget *kartu = cari<QWidget>(jendela.get(), QStringLiteral("alarm.proyek.11"));
                cari<ChipPil>(cari<QWidget>(kartu, QStringLiteral("alarm.proyek.11.0")), QStringLiteral("pilih"))
                    ->klik();
                QVERIFY(dialog(QStringLiteral("pilihOrang")));
                QTest::qWait(600);
                QVERIFY(jendela->grab().save(folder + QStringLiteral("/pengaturan_alarm_pemilih") + akhiran + ".png"));
                cari<Tombol>(jendela.get(), QStringLiteral("pilihOrang.batal"))->klik();
                QVERIFY(tanpaDialog());
                QTest::mouseClick(cari<QWidget>(jendela.get(), QStringLiteral("alarm.batasAm")), Qt::LeftButton);
                QVERIFY(dialog(QStringLiteral("dialogJam")));
                QTest::qWait(600);
                QVERIFY(jendela->grab().save(folder + QStringLiteral("/pengaturan_alarm_jam") + akhiran + ".png"));
                jendela.reset();
                QVERIFY(uji::tungguJaringanSepi());
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(PengaturanAlarmScreenTest)
#include "pengaturan_alarm_screen_test.moc"
