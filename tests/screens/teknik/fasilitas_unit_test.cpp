// The facility panel against Kavera on loopback: cards from the unit's rows, the layout at
// 760 and 759, a project without a road type, validation, a save whose second kind fails, a
// save held while the panel closes, a failed load and its retry.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/teknik/fasilitas_unit.h"
#include "services/fasilitas_proyek.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/dua_pilihan.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// One address answers the rows of each type; the lt_id field of the request tells which type is
// meant, so the tests count reads and saves by path and tell the kinds apart by that field.
const QByteArray kJenis = "/api/Berkas_unit/get_dokumen";
const QByteArray kBaris = "/api/Berkas_unit/get_detail";
const QByteArray kSimpan = "/api/Berkas_unit/update_berkas";

// Saluran, KWH and AIR types (no JALAN); unit 501 has a drain in process and an empty meter
// row; the water type has no row for it.
void siapkanKavera(uji::ServerUji &s)
{
    // The panel matches these names to its facility kinds. With no JALAN entry, the road kind has
    // no lt_id to ask rows for or to save under.
    s.jawab(kJenis, ok("{'status':true,'list_data':[{'lt_id':'5','lt_nm':'SALURAN'},{'lt_id':'7','lt_nm':'KWH'},"
                       "{'lt_id':'8','lt_nm':'AIR'}]}"));
    // This handler serves requests whose path has no answer of its own, which is why the fixed
    // answer for kJenis above still holds. It picks the rows by lt_id.
    s.jawabDengan([](const uji::PermintaanTercatat &r) {
        const QString lt = r.field(QStringLiteral("lt_id"));
        if (lt == u"5")
            return ok("{'status':true,'list_data':[{'sprop_id':'501','sprop_blok':'A-01','plt_status':'2',"
                      "'plt_ket':'U-Ditch 40','plt_tgl':'2024-03-05'}]}");
        // An empty plt_status means the row exists but nothing has been applied for: the kind
        // reads as switched off, yet it can be edited.
        if (lt == u"7")
            return ok("{'status':true,'list_data':[{'sprop_id':'501','sprop_blok':'A-01','plt_status':''}]}");
        // The only row belongs to unit 777, so the type is known while unit 501 is missing from
        // it. That differs from JALAN, where the type itself is absent.
        if (lt == u"8")
            return ok("{'status':true,'list_data':[{'sprop_id':'777'}]}");
        return JawabanUji::dengan(404, "{}");
    });
}

// Cards are found by object name, "fasilitas." followed by the code of the kind. The result is
// null when there is no such card, and most callers use it unchecked.
QWidget *kartu(PanelFasilitas *p, JenisFasilitas j)
{
    return p->findChild<QWidget *>(QStringLiteral("fasilitas.") + fasilitas::kode(j));
}

// Sends a real press and release to the middle of the widget, so its own mouse handling runs. The
// QVERIFY here leaves only this helper: the failure is recorded, but the calling test goes on.
void klik(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QString teksDi(QWidget *akar, const char *nama)
{
    auto *t = akar->findChild<TeksTema *>(QString::fromLatin1(nama));
    return t ? t->teks() : QStringLiteral("<none>");
}

} // namespace

class FasilitasUnitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Shared with the panel and with FasilitasProyek::muat.
    std::shared_ptr<KaveraApi> api;
    // Parent and owner of the panel: resetting it destroys the panel, and each pointer obtained
    // from buka() is invalid from then on.
    std::unique_ptr<QWidget> jendela;

    // Opens the panel for unit 501 of project 11 and waits until its load has ended either way. A
    // failed load also returns a panel, with galatMuat() set; null means that neither data nor an
    // error came in time.
    PanelFasilitas *buka(bool hp, int lebar)
    {
        // A second call in one test replaces the window, which destroys the earlier panel with it.
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, 900);
        auto *p = new PanelFasilitas(api, QStringLiteral("11"), QStringLiteral("501"), QStringLiteral("A-01"), hp,
                                     jendela.get());
        p->setGeometry(0, 0, lebar, 900);
        jendela->show();
        // Both outcomes end the wait. Waiting for data() alone would keep gagalMuat() here until
        // the time limit.
        if (!tungguSampai([p] { return p->data().has_value() || p->galatMuat().has_value(); }))
            return nullptr;
        return p;
    }

private slots:
    // durasiMs() hands out a reference, so this one assignment holds for all the tests of the
    // class and dialogs open and close almost at once.
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    // The project map in FasilitasProyek is static and outlives a test function, so it is emptied
    // before each test as well as after it. The server gets its answers before a panel can ask for
    // them.
    void init()
    {
        uji::terapkanTema();
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        FasilitasProyek::bersihkan();
        siapkanKavera(kavera->server);
    }

    // The order matters: the window goes first so that no panel starts further requests, the open
    // replies then finish while the server still exists, and only after that do the API object and
    // the server go.
    void cleanup()
    {
        jendela.reset();
        QVERIFY(uji::tungguJaringanSepi());
        FasilitasProyek::bersihkan();
        api.reset();
        kavera.reset();
    }

    // The cards read the rows; a kind without a type or without the unit's row cannot be edited
    // and says why; two cards to a line from 760 points.
    void muat()
    {
        PanelFasilitas *p = buka(false, 760);
        QVERIFY(p);
        // Status '2' reads as in process, and for the drain plt_ket is taken as the size.
        QCOMPARE(p->isi(JenisFasilitas::saluran).tahap(), TahapFasilitas::proses);
        QCOMPARE(p->isi(JenisFasilitas::saluran).ukuran, QStringLiteral("U-Ditch 40"));
        // The meter's row has an empty status; having a row for the unit is what makes a kind
        // editable.
        QVERIFY(p->bisaDiubah(JenisFasilitas::kwh));
        QVERIFY(!p->bisaDiubah(JenisFasilitas::air));
        QVERIFY(!p->bisaDiubah(JenisFasilitas::jalan));
        QCOMPARE(teksDi(kartu(p, JenisFasilitas::jalan), "keterangan"),
                 QStringLiteral("Jenis dokumen Jalan belum ada di proyek ini (Kavera)."));
        QCOMPARE(teksDi(kartu(p, JenisFasilitas::air), "keterangan"),
                 QStringLiteral("Unit ini tidak ditemukan di data Air Kavera."));
        QCOMPARE(teksDi(p, "statusSimpan"), QStringLiteral("Disimpan ke Legalitas unit di Kavera."));
        auto *simpan = p->findChild<Tombol *>(QStringLiteral("simpan"));
        // Nothing differs from the loaded rows yet, so there is nothing to save.
        QVERIFY(!simpan->isEnabled());
        const QList<uji::PermintaanTercatat> r = kavera->ke(kBaris);
        // One read for each type the project has: 5, 7 and 8. JALAN has no type and causes no
        // request.
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.first().field(QStringLiteral("prop_id")), QStringLiteral("501"));

        // Equal tops mean that the two cards share a line. The layout settles through events,
        // hence the retrying comparison.
        QTRY_COMPARE(kartu(p, JenisFasilitas::saluran)->y(), kartu(p, JenisFasilitas::kwh)->y());
        // Two cards and a gap of 14 fill the width: (760 - 14) / 2 = 373.
        QCOMPARE(kartu(p, JenisFasilitas::saluran)->width(), (760 - 14) / 2);
        // One point less drops to a single column, where a card takes the whole 759.
        p->setGeometry(0, 0, 759, 900);
        QTRY_VERIFY(kartu(p, JenisFasilitas::kwh)->y() > kartu(p, JenisFasilitas::saluran)->y());
        QCOMPARE(kartu(p, JenisFasilitas::saluran)->width(), 759);
    }

    // The narrow cards say the same in their status lines.
    void muatSempit()
    {
        PanelFasilitas *p = buka(true, 390);
        QVERIFY(p);
        // Reads the status line as a property of the card's head, so the test needs no knowledge
        // of the head's own class.
        const auto status = [p](JenisFasilitas j) {
            return kartu(p, j)->findChild<QWidget *>(QStringLiteral("kepala"))->property("status").toString();
        };
        QCOMPARE(status(JenisFasilitas::jalan), QStringLiteral("Belum ada di proyek ini"));
        QCOMPARE(status(JenisFasilitas::air), QStringLiteral("Unit tidak ada di data Kavera"));
        // The date comes from plt_tgl, 2024-03-05, shown day first.
        QCOMPARE(status(JenisFasilitas::saluran), QStringLiteral("Proses sejak 05/03/2024"));
        QCOMPARE(status(JenisFasilitas::kwh), QStringLiteral("Belum diajukan"));
        // A tap on the head switches the facility on.
        klik(kartu(p, JenisFasilitas::kwh)->findChild<QWidget *>(QStringLiteral("kepala")));
        QVERIFY(p->isi(JenisFasilitas::kwh).ada);
        // The controls under the head open and close over the size animation.
        auto *aju = kartu(p, JenisFasilitas::kwh)->findChild<TanggalFasilitas *>(QStringLiteral("tanggalAju"));
        // Visibility alone is not enough, since the control is already visible while its height
        // still grows; the wait also asks for a height above zero and no running animation.
        QVERIFY(tungguSampai([aju] { return aju->isVisible() && aju->height() > 0 && !uji::animasiBerjalan(); }));
        p->ubah(JenisFasilitas::kwh, [](IsianFasilitas &e) { e.ada = false; });
        QVERIFY(tungguSampai([aju] { return !aju->isVisible() && !uji::animasiBerjalan(); }));
        // Switching the meter off brings its entry back to what was loaded, so it no longer counts
        // as a change.
        QCOMPARE(teksDi(p, "statusSimpan"), QStringLiteral("Semua sudah tersimpan"));
        // The air card keeps its two-way choice even though the unit has no row there and the kind
        // cannot be edited.
        QVERIFY(kartu(p, JenisFasilitas::air)->findChild<DuaPilihan *>());
        p->ubah(JenisFasilitas::kwh, [](IsianFasilitas &e) { e.ada = true; });
        // The narrow panel counts the changes, where the wide one names the kinds.
        QCOMPARE(teksDi(p, "statusSimpan"), QStringLiteral("1 perubahan belum disimpan"));
    }

    // A facility switched on and off again leaves nothing to save; a rule broken stops the
    // save before anything is sent.
    void ubahDanValidasi()
    {
        PanelFasilitas *p = buka(false, 1000);
        QVERIFY(p);
        QWidget *kwh = kartu(p, JenisFasilitas::kwh);
        klik(kwh->findChild<QWidget *>(QStringLiteral("ada")));
        QVERIFY(p->isi(JenisFasilitas::kwh).ada);
        // A kind counts as changed while its entry differs from the loaded one, not because it was
        // touched: the second click below empties the list again.
        QCOMPARE(p->berubah(), QList<JenisFasilitas>{JenisFasilitas::kwh});
        QCOMPARE(teksDi(p, "statusSimpan"), QStringLiteral("Belum disimpan: KWH Listrik"));
        klik(kwh->findChild<QWidget *>(QStringLiteral("ada")));
        QVERIFY(p->berubah().isEmpty());

        klik(kwh->findChild<QWidget *>(QStringLiteral("ada")));
        auto *simpan = p->findChild<Tombol *>(QStringLiteral("simpan"));
        QVERIFY(simpan->isEnabled());
        simpan->klik();
        // Validation reports one broken rule at a time, with the kind's name in front. The missing
        // customer number comes before the missing date.
        QCOMPARE(p->pesan(), std::optional<QString>(QStringLiteral("KWH Listrik: Isi ID pelanggan KWH.")));
        QCOMPARE(teksDi(p, "pesan"), QStringLiteral("KWH Listrik: Isi ID pelanggan KWH."));
        QLineEdit *nomor = kwh->findChild<QLineEdit *>(QStringLiteral("nomor"));
        QVERIFY(nomor && nomor->isVisible());
        // Typing goes through the field itself, which shows that an edit reaches the entry and
        // also clears the old message.
        QTest::keyClicks(nomor, QStringLiteral("5510"));
        QCOMPARE(p->isi(JenisFasilitas::kwh).nomor, QStringLiteral("5510"));
        QCOMPARE(p->pesan(), std::nullopt);
        simpan->klik();
        QCOMPARE(p->pesan(),
                 std::optional<QString>(QStringLiteral("KWH Listrik: Isi tanggal pengajuan / pemasangan.")));
        // Both attempts stopped at validation, so the server has seen no save at all.
        QCOMPARE(kavera->server.jumlah(kSimpan), 0);

        // "Sudah selesai" fills in today; off and on again keeps the date picked meanwhile.
        klik(kwh->findChild<QWidget *>(QStringLiteral("selesai")));
        QCOMPARE(p->isi(JenisFasilitas::kwh).tanggalSelesai, std::optional<QDate>(QDate::currentDate()));
        auto *tgl = kwh->findChild<TanggalFasilitas *>(QStringLiteral("tanggalSelesai"));
        QVERIFY(tgl && tgl->isVisible());
        klik(tgl);
        QCalendarWidget *kal = nullptr;
        // The assignment inside the condition is intended: it keeps the calendar that ended the
        // wait. The search starts at the window, as the calendar need not be a child of the date
        // field.
        QVERIFY(
            tungguSampai([&] { return (kal = jendela->findChild<QCalendarWidget *>(QStringLiteral("kalender"))); }));
        // Emitting activated stands for picking a day, without having to find its cell on the
        // calendar's page.
        emit kal->activated(QDate(2024, 6, 1));
        QTRY_COMPARE(p->isi(JenisFasilitas::kwh).tanggalSelesai, std::optional<QDate>(QDate(2024, 6, 1)));
        // Switching off only hides the field; the picked date stays in the entry. Switching on
        // again must therefore show 2024-06-01 and not fill in today a second time.
        klik(kwh->findChild<QWidget *>(QStringLiteral("selesai")));
        QVERIFY(!tgl->isVisible());
        klik(kwh->findChild<QWidget *>(QStringLiteral("selesai")));
        QCOMPARE(p->isi(JenisFasilitas::kwh).tanggalSelesai, std::optional<QDate>(QDate(2024, 6, 1)));
        QCOMPARE(tgl->nilai(), std::optional<QDate>(QDate(2024, 6, 1)));
    }

    // Two kinds changed, the second refused: the first is saved and recorded in the project's
    // map, the message names the second, which alone stays unsaved.
    void simpanKeduaGagal()
    {
        // For the project-wide load every type gets a bare row for unit 501. Without a status both
        // kinds start in the map as not begun, which makes the change after the save visible.
        kavera->server.jawab(kBaris, ok("{'status':true,'list_data':[{'sprop_id':'501'}]}"));
        kavera->server.jawab(kJenis, ok("{'status':true,'list_data':[{'lt_id':'5','lt_nm':'SALURAN'},"
                                        "{'lt_id':'7','lt_nm':'KWH'}]}"));
        tunggu(FasilitasProyek::muat(api, QStringLiteral("11")));
        QVERIFY(FasilitasProyek::status.value());
        // Drops the fixed answer for kBaris, which would otherwise win over the handler of
        // siapkanKavera() and give the panel the bare rows.
        kavera->server.bersihkan();
        siapkanKavera(kavera->server);
        // Queued answers are used up in order: the drain's save gets the first and the meter's the
        // second. The refusal is a normal reply with status false, not a network error.
        kavera->server.antri(kSimpan, ok("{'status':true,'message':'Data berhasil disimpan'}"));
        kavera->server.antri(kSimpan, ok("{'status':false,'message':'Nomor sudah dipakai'}"));

        PanelFasilitas *p = buka(false, 1000);
        QVERIFY(p);
        const QDate aju(2024, 3, 1);
        p->ubah(JenisFasilitas::saluran, [](IsianFasilitas &e) { e.ukuran = QStringLiteral("U-Ditch 60"); });
        p->ubah(JenisFasilitas::kwh, [aju](IsianFasilitas &e) {
            e.ada = true;
            e.nomor = QStringLiteral("5510");
            e.tanggalAju = aju;
        });
        // The list follows the order of the kinds, and the saves below arrive in that same order.
        QCOMPARE(p->berubah(), (QList<JenisFasilitas>{JenisFasilitas::saluran, JenisFasilitas::kwh}));
        tunggu(p->kirim());
        QCOMPARE(kavera->server.jumlah(kSimpan), 2);
        const QList<uji::PermintaanTercatat> s = kavera->ke(kSimpan);
        QCOMPARE(s[0].field(QStringLiteral("lt_id")), QStringLiteral("5"));
        QCOMPARE(s[0].field(QStringLiteral("prj_id")), QStringLiteral("11"));
        // The details travel as JSON text inside one form field, so the test looks for a piece of
        // that text.
        QVERIFY(s[0].field(QStringLiteral("item_berkas")).contains(u"\"plt_ket\":\"U-Ditch 60\""));
        QVERIFY(s[1].field(QStringLiteral("item_berkas")).contains(u"\"nomor\":\"5510\""));
        QCOMPARE(p->pesan(), std::optional<QString>(QStringLiteral("KWH Listrik: Nomor sudah dipakai")));
        // The drain left the list because its saved entry is now the one that changes are measured
        // against. The refused meter keeps its input for another try.
        QCOMPARE(p->berubah(), QList<JenisFasilitas>{JenisFasilitas::kwh});
        QCOMPARE(teksDi(p, "statusSimpan"), QStringLiteral("Belum disimpan: KWH Listrik"));
        QVERIFY(!p->menyimpan());
        QVERIFY(p->bisaDiubah(JenisFasilitas::kwh));
        // The map held "belum" for the drain after the bare rows, so "proses" can only come from
        // recording the save. The refused meter is still at its old stage.
        QCOMPARE(FasilitasProyek::unit(QStringLiteral("501"))->value(JenisFasilitas::saluran), TahapFasilitas::proses);
        QCOMPARE(FasilitasProyek::unit(QStringLiteral("501"))->value(JenisFasilitas::kwh), TahapFasilitas::belum);
        // Two saves were sent but only the accepted one is logged. The entry may arrive after
        // kirim() has ended, so the count is retried.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), QStringLiteral("legalitas|Teknik · A-01 · Saluran U-Ditch 60 proses"));

        // The rest saved: the time is shown and the rows are read again.
        kavera->server.antri(kSimpan, ok("{'status':true,'message':'Data berhasil disimpan'}"));
        // Taken before the second save, so that the reads of the first load do not count as the
        // new one.
        const int baca = kavera->server.jumlah(kBaris);
        tunggu(p->kirim());
        QVERIFY(p->waktuSimpan());
        QTRY_VERIFY(kavera->server.jumlah(kBaris) > baca);
        // With an application date but not finished, the meter is in process.
        QCOMPARE(FasilitasProyek::unit(QStringLiteral("501"))->value(JenisFasilitas::kwh), TahapFasilitas::proses);
        // data() is empty while the rows are being read again, so either that state or an empty
        // list of changes is accepted.
        QVERIFY(tungguSampai([p] { return !p->data() || p->berubah().isEmpty(); }));
    }

    // While a save waits the cards are read-only; a panel closed meanwhile records nothing and
    // sends no further kind.
    void tutupSaatMenyimpan()
    {
        kavera->server.jawab(kBaris, ok("{'status':true,'list_data':[{'sprop_id':'501'}]}"));
        kavera->server.jawab(kJenis, ok("{'status':true,'list_data':[{'lt_id':'5','lt_nm':'SALURAN'},"
                                        "{'lt_id':'9','lt_nm':'JALAN'}]}"));
        tunggu(FasilitasProyek::muat(api, QStringLiteral("11")));
        // Keeps the map object itself. The comparison at the end is between pointers, so it would
        // fail if the map were replaced by an equal copy.
        const std::shared_ptr<const PetaFasilitas> peta = FasilitasProyek::status.value();
        PanelFasilitas *p = buka(false, 1000);
        QVERIFY(p);
        auto pintu = std::make_shared<uji::PintuUji>();
        // The server receives this save but holds back its reply until the gate opens, which gives
        // the test time to look at the saving state and close the window.
        kavera->server.antri(kSimpan, ok("{'status':true,'message':'ok'}").ditahan(pintu));
        // Both kinds get a size and a date so that they pass validation; otherwise kirim() would
        // stop before the first request.
        for (JenisFasilitas j : {JenisFasilitas::saluran, JenisFasilitas::jalan})
            p->ubah(j, [](IsianFasilitas &e) {
                e.ada = true;
                e.ukuran = QStringLiteral("6 m");
                e.tanggalAju = QDate(2024, 1, 2);
            });
        // The task runs on its own up to its first wait and is kept here, because it must be
        // awaited after the window has gone.
        QCoro::Task<void> t = p->kirim();
        QVERIFY(tungguSampai([&] { return kavera->server.jumlah(kSimpan) == 1; }));
        QVERIFY(p->menyimpan());
        QVERIFY(!p->bisaDiubah(JenisFasilitas::jalan));
        QCOMPARE(p->findChild<Tombol *>(QStringLiteral("simpan"))->label(), QStringLiteral("Menyimpan…"));
        // The change is ignored while the save runs, so the entry still says the road is there.
        p->ubah(JenisFasilitas::jalan, [](IsianFasilitas &e) { e.ada = false; });
        QVERIFY(p->isi(JenisFasilitas::jalan).ada);
        // From here p is invalid; the remaining checks look only at the server and the project
        // map.
        jendela.reset();
        pintu->buka();
        // The task must still end once its panel is gone. The reply is a success, so a road save
        // would follow if the panel were open.
        tunggu(std::move(t));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah(kSimpan), 1);
        QCOMPARE(FasilitasProyek::status.value(), peta);
    }

    // A failed load shows why with "Coba Lagi", which reads again.
    void gagalMuat()
    {
        kavera->server.jawab(kJenis, JawabanUji::terputus());
        PanelFasilitas *p = buka(false, 1000);
        QVERIFY(p);
        QVERIFY(p->galatMuat());
        // The first load may not be the only request counted, so the retry is measured as a
        // difference.
        const int sebelum = kavera->server.jumlah(kJenis);
        // The working answers must be in place before the click, since the retry asks at once.
        siapkanKavera(kavera->server);
        // Only the fixed beginning is compared; the rest is the reason of the failure.
        QVERIFY(teksDi(p, "galatMuat").startsWith(QStringLiteral("Data fasilitas gagal dimuat: ")));
        klik(p->findChild<Tombol *>(QStringLiteral("cobaLagi")));
        QVERIFY(tungguSampai([p] { return p->data().has_value(); }));
        QCOMPARE(p->galatMuat(), std::nullopt);
        QCOMPARE(kavera->server.jumlah(kJenis), sebelum + 1);
    }

    // Pictures for a look by eye (LOTWISE_GAMBAR): wide and narrow, light and dark.
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        // Four pictures, each from a new panel, as the theme is set before the window is built.
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (bool hp : {false, true}) {
                PanelFasilitas *p = buka(hp, hp ? 390 : 1000);
                QVERIFY(p);
                QLineEdit *ukuran = kartu(p, JenisFasilitas::saluran)->findChild<QLineEdit *>(QStringLiteral("ukuran"));
                // Emptying the size through the keyboard breaks the drain's rule, so the picture
                // includes the error message.
                ukuran->selectAll();
                QTest::keyClick(ukuran, Qt::Key_Backspace);
                p->ubah(JenisFasilitas::kwh, [](IsianFasilitas &e) {
                    e.ada = true;
                    e.tanggalAju = QDate(2025, 6, 25);
                    e.selesai = true;
                    e.tanggalSelesai = QDate(2025, 12, 4);
                });
                QTest::keyClicks(kartu(p, JenisFasilitas::kwh)->findChild<QLineEdit *>(QStringLiteral("nomor")),
                                 QStringLiteral("541200035014"));
                p->findChild<Tombol *>(QStringLiteral("simpan"))->klik();
                // The drain comes before the meter, and its missing size stops the save, so
                // nothing is sent for these made-up values.
                QCOMPARE(p->pesan(), std::optional<QString>(QStringLiteral("Saluran: Isi ukuran saluran.")));
                uji::tenang();
                jendela->resize(hp ? 390 : 1000, hp ? 844 : 760);
                // No layout ties the panel to the window, so it has to be resized by hand.
                p->setGeometry(jendela->rect());
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QPixmap pm(jendela->size());
                pm.fill(Tok::aktif().latarHalaman);
                // Only the children are drawn, over the page colour filled in above, so the
                // window's own background does not show.
                jendela->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
                QVERIFY(pm.save(folder + QStringLiteral("/fasilitas_") + (hp ? u"sempit_" : u"lebar_") +
                                (gelap ? u"gelap" : u"terang") + QStringLiteral(".png")));
                // Closes the panel and lets its requests end before the next theme is applied.
                jendela.reset();
                QVERIFY(uji::tungguJaringanSepi());
            }
        }
        // Puts the default theme back after the dark round.
        uji::terapkanTema();
    }
};

QTEST_MAIN(FasilitasUnitTest)
#include "fasilitas_unit_test.moc"
