/*
 * Runs the unit stock page inside its shell against a scripted server and checks tiles, filters,
 * the cluster map, reloads, colours and scrolling. barisUnit() makes the rows for a project, and
 * the handler set in init() answers with them after looking in the shared Muat whether to refuse
 * or hold the answer. buka() creates the page and normally waits for a finished load; later loads
 * are followed through jumlahSelesai(). A recorder takes the place of the form, except in
 * gambar(), which opens the dialog itself to save pictures.
 */
#include <memory>
#include <mutex>

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/unit/form_unit.h"
#include "screens/unit/ketersediaan_unit_screen.h"
#include "screens/unit/unit_parts.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_urut.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

const QByteArray kProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kStatus = "/api/Unit/get_item_status_stock";
const QByteArray kUnit = "/api/Unit/getAll";

// The units of project 14: clusters with and without names, every status, an unknown status
// with markup in its label, tags (one "#fff"), prices 0. Project 11 has none.
QByteArray barisUnit(const QString &proyek)
{
    boost::json::array a;
    if (proyek == u"14") {
        // Indexing by i gives known groups: status "0" falls on units 5, 10, 15 and 20, and the
        // clusters come to three, since "MELATI" and "MELATI " count as one beside "anggrek" and
        // the unnamed one.
        const char *cluster[] = {"MELATI", "anggrek", "", "MELATI "};
        const char *status[] = {"0", "1", "2", "3", "9"};
        for (int i = 1; i <= 22; ++i) {
            boost::json::object o;
            o["sprop_id"] = json::keString(QString::number(700 + i));
            o["prj_id"] = "14";
            o["sprop_blok"] = json::keString(QStringLiteral("A-%1").arg(i));
            o["sprop_cluster"] = cluster[i % 4];
            o["prop_status"] = status[i % 5];
            // True first at i = 4, so unit 704 has the unlisted status; ubinDanSaring() looks for
            // that unit's tooltip.
            o["status_label"] = i % 5 == 4 ? "Ditahan <b>PM</b>" : "";
            o["status_warna"] = i % 5 == 4 ? "#1F6FEB" : "";
            // A price is 400 + i million, so unit 704 costs 404000000. The zeros fall on 6, 12 and
            // 18, none of them open, so they do not touch the stock value tested below.
            o["prop_hrg_ubah"] = i % 6 == 0 ? "0" : json::keString(QString::number(qint64(400 + i) * 1'000'000));
            o["tp_nm"] = "Tipe 36/72";
            o["pjns_nm"] = "RUMAH";
            o["spjns_id"] = "1";
            o["subkategori_id"] = "11";
            o["subkategori_nama"] = i % 2 ? "Hook" : "-";
            o["sprop_luas_b"] = "36";
            o["sprop_luas_t"] = "72.5";
            if (i % 3 == 0) {
                boost::json::array tags;
                tags.push_back(boost::json::object{{"tag_id", "1"}, {"tag_title", "LOT 2"}, {"tag_color", "#2DA44E"}});
                tags.push_back(boost::json::object{{"tag_id", "2"}, {"tag_title", "LOT 10"}, {"tag_color", "#fff"}});
                tags.push_back(boost::json::object{{"tag_id", "3"}, {"tag_title", "Sudut"}, {"tag_color", ""}});
                o["tags_list"] = tags;
                o["tag"] = "1,2,3";
            }
            a.push_back(std::move(o));
        }
    }
    // A project other than 14 still gets a successful answer with an empty list, which keeps "no
    // units" apart from a refused load.
    return QByteArray::fromStdString(json::tulis(boost::json::object{{"status", true}, {"list_data", a}}));
}

// Shared by the tests and the server's handler. Hold m to touch pintu or tolak, as the handler
// reads them while a test may be changing them. Both are keyed by project id: a gate in pintu
// holds that project's answer, an entry in tolak refuses it.
struct Muat {
    std::mutex m;
    QHash<QString, std::shared_ptr<uji::PintuUji>> pintu;
    QSet<QString> tolak;
};

// DrawChildren alone leaves out the window's own background, so the pixmap is first filled with
// the active theme's page colour; without that, uncovered parts would hold undefined pixels.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

// Arguments come by value, so the api, the project and the rows live in the coroutine's frame for
// as long as the dialog is open.
QCoro::Task<bool> formAsli(QWidget *k, std::shared_ptr<KaveraApi> api, QString p, std::optional<UnitStok> u,
                           QList<UnitStok> semua)
{
    QCoro::Task<bool> t = FormUnitDialog::buka(k, std::move(api), std::move(p), std::move(u), std::move(semua));
    co_return co_await std::move(t);
}

} // namespace

class KetersediaanUnitScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::shared_ptr<Muat> muat;
    std::unique_ptr<KontenShell> bingkai;
    // Handed to the shell and destroyed with it, so cleanup() just clears this pointer.
    KetersediaanUnitScreen *layar = nullptr;
    // One entry per form opened: the unit's id, or empty for a new unit.
    QList<std::optional<QString>> dibukaForm;
    // Number of rows given to the last form; -1 tells "not opened" from "opened with no rows".
    int barisForm = -1;

    // A failed load counts as finished too, so gagalMuat() can use the same wait.
    void buka(int lebar = 1280, bool tunggu = true, const QString &proyek = QStringLiteral("14"))
    {
        layar = new KetersediaanUnitScreen(uji::sesiPenjualan(), proyek);
        bingkai = std::make_unique<KontenShell>(Hal::unit, layar);
        bingkai->resize(lebar, 860);
        bingkai->show();
        if (tunggu)
            QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() >= 1, 20000);
    }

private Q_SLOTS:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        kavera->server.jawab(kProyek, JawabanUji::json(j("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':"
                                                         "'GRIYA ASRI'},{'prj_id':'14','prj_nm':'TAMAN SARI'}]}")));
        kavera->server.jawab(kStatus, JawabanUji::json(j("{'status':true,'data':[]}")));
        kavera->server.jawab(
            "/api/Ctrl_215_kategori/kategori_select",
            JawabanUji::json(j("{'status':true,'daftarKategori':[{'pjns_id':'1','pjns_nm':'RUMAH'}]}")));
        kavera->server.jawab(
            "/api/Ctrl_215_kategori/subkategori_unit_select",
            JawabanUji::json(j("{'status':true,'list_subkategori_unit':[{'subkategori_id':'0','subkategori_nama':'-'},"
                               "{'subkategori_id':'11','subkategori_nama':'Hook'}]}")));
        kavera->server.jawab("/api/Ctrl_11800_list/list_unit_cluster",
                             JawabanUji::json(j("{'status':true,'daftarCluster':[{'sprop_cluster':'MELATI'}]}")));
        kavera->server.jawab("/api/Ctrl_214_type/tipe_select",
                             JawabanUji::json(j("{'status':true,'data':[{'tp_id':'5','tp_nm':'Tipe 36/72'}]}")));
        muat = std::make_shared<Muat>();
        // The handler keeps its own share of Muat and does not capture the test object, so the
        // data lives as long as the handler does.
        std::shared_ptr<Muat> d = muat;
        kavera->server.jawabDengan([d](const uji::PermintaanTercatat &p) {
            if (p.path == "/api/Unit/get")
                return JawabanUji::json(j("{'status':true,'data':{'sprop_id':'703','prj_id':'14','sprop_blok':'A-3',"
                                          "'sprop_cluster':'','spjns_id':'1','tp_nm':'Tipe 36/72','subkategori_id':"
                                          "'11','sprop_luas_b':'36','sprop_luas_t':'72.5','tag':'1,2,3'}}"));
            if (p.path != kUnit)
                return JawabanUji::dengan(404, "{}");
            const QString prj = p.field(QStringLiteral("prj_id"));
            // Refusal is looked at before the gate, so a refused project is answered at once. Both
            // are read when the request comes in: a later change to Muat affects the requests
            // after it, not an answer already made.
            std::lock_guard lk(d->m);
            if (d->tolak.contains(prj))
                return JawabanUji::json(j("{'status':false,'message':'Server sibuk'}"));
            JawabanUji a = JawabanUji::json(barisUnit(prj));
            if (const auto g = d->pintu.value(prj))
                a = a.ditahan(g);
            return a;
        });
        dibukaForm.clear();
        barisForm = -1;
        // Records the call instead of opening a dialog, and returns false so that the page sees a
        // form that saved nothing. Installed anew for each test because the hook is static.
        KetersediaanUnitScreen::pembukaForm() = [this](QWidget *, std::shared_ptr<KaveraApi>, QString,
                                                       std::optional<UnitStok> u,
                                                       QList<UnitStok> semua) -> QCoro::Task<bool> {
            dibukaForm.append(u ? std::optional(u->id()) : std::nullopt);
            barisForm = int(semua.size());
            co_return false;
        };
    }

    void cleanup()
    {
        // The shell goes before the server, and the rounds below delete what was left to
        // deleteLater() while the server still exists.
        bingkai.reset();
        layar = nullptr;
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        kavera.reset();
    }

    // The tiles count the matched units; a status filter narrows the rows only; the stock value
    // sums the open units' prices; the map puts the unnamed cluster first.
    void ubinDanSaring()
    {
        buka();
        QCOMPARE(layar->unit()->size(), 22);
        QCOMPARE(layar->ubin().size(), 6);
        QCOMPARE(layar->ubin().first()->nilai(), QStringLiteral("22"));
        QCOMPARE(layar->ubin().first()->sub(), std::optional<QString>(QStringLiteral("3 cluster")));
        layar->setStatus(QStringLiteral("0"));
        QCOMPARE(layar->ubin().first()->nilai(), QStringLiteral("22"));
        QCOMPARE(layar->tampil().size(), 4);
        // The open units are 5, 10, 15 and 20, so the last tile must show 405 + 410 + 415 + 420 =
        // 1650 million rupiah in its short form.
        QCOMPARE(layar->ubin().last()->nilai(), stok_unit::ringkasRupiah(qint64(405 + 410 + 415 + 420) * 1'000'000));
        QCOMPARE(layar->teksKepala(), QStringLiteral("4 unit · 4 tersedia  ·  klik unit untuk rincian"));
        // Unit 704, looked for in the map below, has status "9" and is not among the four filtered
        // rows, so the filter is cleared first.
        layar->hapusSaring();
        layar->setPeta(true);
        const QList<KartuLaporan *> kartu = layar->konten()->findChildren<KartuLaporan *>();
        QCOMPARE(kartu.size(), 3);
        QCOMPARE(kartu.first()->objectName(), QStringLiteral("unit.peta."));
        // A status outside the list shows its own label, as plain text in the tile's tooltip.
        for (auto *p : layar->konten()->findChildren<unit::PetakCluster *>())
            for (int i = 0; i < p->unit().size(); ++i)
                if (p->unit().at(i).id() == u"704")
                    QCOMPARE(p->tooltip(i), QStringLiteral("A-4 · Ditahan <b>PM</b> · Rp 404.000.000"));
    }

    // A load replaced by a project change alters neither the rows nor "diperbarui".
    void muatDigantiDiabaikan()
    {
        buka();
        auto pintu = std::make_shared<uji::PintuUji>();
        {
            // The block releases the lock before the reload; with it still held, the handler could
            // not answer.
            std::lock_guard lk(muat->m);
            muat->pintu.insert(QStringLiteral("14"), pintu);
        }
        layar->segarkan();
        // Waits until the held request has reached the server. Switching project sooner could
        // replace the load before it was sent, and no late answer would be tested.
        QTRY_COMPARE(kavera->server.jumlah(kUnit), 2);
        layar->pilihProyek(QStringLiteral("11"));
        // The two finished loads are the first one for 14 and the one for 11. The held reload is
        // not counted, neither now nor after its gate opens.
        QTRY_COMPARE_WITH_TIMEOUT(layar->jumlahSelesai(), 2, 20000);
        QCOMPARE(layar->unit()->size(), 0);
        const QDateTime kedua = *layar->diperbarui();
        pintu->buka();
        uji::tenang();
        QCOMPARE(layar->jumlahSelesai(), 2);
        QCOMPARE(layar->unit()->size(), 0);
        QCOMPARE(*layar->diperbarui(), kedua);
        // A project without units: no tiles, "Belum ada unit", and units can be added.
        QVERIFY(layar->ubin().isEmpty());
        QVERIFY(layar->konten()->findChild<PesanLaporan *>(QStringLiteral("unit.kosong")));
        QVERIFY(layar->tombolTambah()->isEnabled());
        layar->tombolTambah()->klik();
        QTRY_COMPARE(dibukaForm.size(), 1);
        // 0 and not the initial -1: after a good load, an empty list is still a list the form can
        // work with.
        QCOMPARE(barisForm, 0);
    }

    // After a failed load the panel offers a retry, and the form cannot open without rows.
    void gagalMuat()
    {
        {
            std::lock_guard lk(muat->m);
            muat->tolak.insert(QStringLiteral("14"));
        }
        buka();
        QCOMPARE(layar->galat(), std::optional<QString>(QStringLiteral("Server sibuk")));
        QVERIFY(layar->konten()->findChild<PesanLaporan *>(QStringLiteral("unit.gagal")));
        QVERIFY(!layar->tombolTambah()->isEnabled());
        // Calls form() directly, past the disabled button, so the page's own check is tested as
        // well. Nothing should happen, so tenang() stands in for a condition to wait on.
        QCoro::Task<void> t = layar->form(std::nullopt);
        uji::tenang();
        QVERIFY(dibukaForm.isEmpty());
        {
            std::lock_guard lk(muat->m);
            muat->tolak.clear();
        }
        layar->konten()->findChild<PesanLaporan *>(QStringLiteral("unit.gagal"))->tombolCoba()->klik();
        QTRY_COMPARE_WITH_TIMEOUT(layar->jumlahSelesai(), 2, 20000);
        QCOMPARE(layar->unit()->size(), 22);
        QVERIFY(layar->tombolTambah()->isEnabled());
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));

        // A reload that fails after a good one names no update time over its failure panel.
        {
            std::lock_guard lk(muat->m);
            muat->tolak.insert(QStringLiteral("14"));
        }
        layar->segarkan();
        QTRY_COMPARE_WITH_TIMEOUT(layar->jumlahSelesai(), 3, 20000);
        QVERIFY(layar->galat());
        QVERIFY(!layar->diperbarui());
        QVERIFY2(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")), qPrintable(layar->teksSubjudul()));
    }

    // "0" always green; a very light colour and none read as the secondary text.
    void warnaStatus()
    {
        const Tok &t = Tok::aktif();
        // The same light grey gives two results: status "0" ignores the colour it is given, while
        // status "1" finds it too light and falls back to the text colour.
        QCOMPARE(unit::warnaStatus(t, "0", QColor(0xEDEDED)), t.sukses);
        QCOMPARE(unit::warnaStatus(t, "1", QColor(0xEDEDED)), t.teksSekunder);
        QCOMPARE(unit::warnaStatus(t, "1", std::nullopt), t.teksSekunder);
        QCOMPARE(unit::warnaStatus(t, "1", QColor(0x7030A0)), QColor(0x7030A0));
        // None of 5 is a real 0%, but with no units there is nothing to divide by and the text
        // stays empty.
        QCOMPARE(unit::persenTersedia(0, 5), QStringLiteral("0%"));
        QCOMPARE(unit::persenTersedia(0, 0), QString());
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): the table, the map, the unit
    // dialog and the unit form, wide and narrow, light and dark.
    // The scroll area ends at the content (its height for the viewport's width), in the table
    // and in the map, wide and narrow.
    void gulirBerakhirDiIsi_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("peta");
        QTest::newRow("tabel lebar") << 1280 << false;
        QTest::newRow("tabel sempit") << 600 << false;
        QTest::newRow("peta lebar") << 1280 << true;
    }
    void gulirBerakhirDiIsi()
    {
        QFETCH(int, lebar);
        QFETCH(bool, peta);
        buka(lebar);
        layar->setPeta(peta);
        // Heights are measured once motion has settled, since a layout still moving would give
        // passing values.
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        auto *gulir = bingkai->findChild<QScrollArea *>(QStringLiteral("unit.gulir"));
        QVERIFY(gulir && gulir->widget());
        QWidget *isi = gulir->widget();
        const int tinggi = isi->heightForWidth(isi->width());
        // The content must be taller than the viewport, or there would be no scrolling to test.
        // The equal height checked next rules out both blank space after the last row and a
        // cut-off end.
        QVERIFY(tinggi > gulir->viewport()->height());
        QCOMPARE(isi->height(), tinggi);
        // As the window system shows it after scrolling to the end step by step.
        if (const QString keluar = uji::folderGambar(); !keluar.isEmpty()) {
            QScrollBar *bar = gulir->verticalScrollBar();
            // setValue() clamps to the maximum, so the loop ends even when a step would overshoot:
            // with a maximum of 100 the values go 37, 74, 100. The short wait lets the window
            // redraw between steps.
            while (bar->value() < bar->maximum()) {
                bar->setValue(bar->value() + 37);
                QTest::qWait(5);
            }
            uji::tenang();
            const QString nama =
                QStringLiteral("/unit_gulir_akhir_%1_%2.png").arg(lebar).arg(peta ? u"peta" : u"tabel");
            const QPixmap grab = bingkai->screen()->grabWindow(bingkai->winId());
            QVERIFY(grab.isNull() || grab.save(keluar + nama)); // offscreen has no screen to grab
        }
    }

    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                // Qt Test runs init() and cleanup() once around the whole function, so the four
                // rounds call them themselves. init() installs the recorder and the default theme;
                // formAsli and the wanted theme must therefore be set after it, and before buki
                // builds the page.
                cleanup();
                init();
                KetersediaanUnitScreen::pembukaForm() = formAsli;
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                buka(lebar);
                bingkai->resize(lebar, lebar > 700 ? 900 : 1100);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/unit_tabel_"_qs + akhir));
                layar->setPeta(true);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/unit_peta_"_qs + akhir));
                QCoro::Task<void> r = layar->rincian(layar->unit()->at(2));
                unit::DialogUnit *d = nullptr;
                QTRY_VERIFY((d = bingkai->findChild<unit::DialogUnit *>()));
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/unit_dialog_"_qs + akhir));
                // Leads through pembukaForm to the form, which is why formAsli had to be in place.
                d->tombolUbah()->klik();
                FormUnitDialog *f = nullptr;
                QTRY_VERIFY((f = bingkai->findChild<FormUnitDialog *>()));
                // A failed load is accepted too; the picture then shows the form in that state.
                QTRY_VERIFY(f->dimuat() || f->galatMuat());
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/unit_form_"_qs + akhir));
                // Closes the form and lets the waiting tasks finish before the next round destroys
                // the window.
                f->tombolBatal()->klik();
                uji::tenang();
            }
        }
        // The last round was dark, so the default theme is put back.
        uji::terapkanTema();
    }
};

QTEST_MAIN(KetersediaanUnitScreenTest)
#include "ketersediaan_unit_screen_test.moc"
