// The unit progress dialog against the real sandbox: opened for one unit or for a work-order
// group, the way back, the list's sort, the two sections of a unit (the facility panel made anew
// on a wide window, kept on a narrow one), the work-item table and its total; pictures.
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "lingkungan_sandbox.h"
#include "models/teknik_spk.h"
#include "screens/teknik/fasilitas_unit.h"
#include "screens/teknik/kartu_spk.h"
#include "screens/teknik/progres_unit.h"
#include "services/auth_service.h"
#include "services/fasilitas_proyek.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/dua_pilihan.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tooltip_polos.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// The sandbox project whose units feed the tests; it must hold a work-order group of at least
// three units, or initTestCase stops the run.
const QString kProyek = QStringLiteral("11");

// Renders only the children of the widget, so its own background is not drawn; the fill puts the
// page colour of the active theme there instead, and light and dark pictures each get their
// matching ground.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

// A unit of two work items: weights 12.5 and 7.5, the first with three progress entries, the
// second with an SPK number that looks like markup; updated `mundur` days ago.
ProgresUnit unitDuaPekerjaan(int mundur)
{
    // The date is counted back from today, so a relative text such as "3 hari lalu" holds on
    // whatever day the test runs.
    const QString tgl = QDate::currentDate().addDays(-mundur).toString(Qt::ISODate);
    // Every %1 takes the same date, so the unit and its three PONDASI entries agree. Those entries
    // share prop_krj_id 1 and rise from 40 to 70 to 100 percent; ATAP has no prog2_tgl at all.
    const QString teks =
        QStringLiteral("{'prop_id':'9001','sprop_blok':'Z-1','sprop_cluster':'anggrek','prog_real':'12.5',"
                       "'prog_tgl':'%1','items':["
                       "{'prop_krj_id':'1','prop_krj_nm':'PONDASI','prop_krj_bbt':'12.5','prog2_persen':'40',"
                       "'prog2_real':'5','prog2_tgl':'%1','sup_nm':'BUDI'},"
                       "{'prop_krj_id':'1','prop_krj_nm':'PONDASI','prop_krj_bbt':'12.5','prog2_persen':'70',"
                       "'prog2_real':'8.75','prog2_tgl':'%1','sup_nm':'BUDI'},"
                       "{'prop_krj_id':'1','prop_krj_nm':'PONDASI','prop_krj_bbt':'12.5','prog2_persen':'100',"
                       "'prog2_real':'12.5','prog2_tgl':'%1','sup_nm':'BUDI'},"
                       "{'prop_krj_id':'2','prop_krj_nm':'ATAP','prop_krj_bbt':'7.5','prog2_persen':'0',"
                       "'prog2_real':'0','po_no':'<b>SPK 9</b>','sup_nm':'-'}]}")
            .arg(tgl);
    return ProgresUnit(Baris::dari(uji::objek(uji::j(teks.toUtf8().constData()))));
}

} // namespace

// Each test opens its dialog with buka() inside a fresh window and ends it with tutup(). The
// session, the unit list and the largest group are read once in initTestCase and shared by all
// tests, which do not change them.
class ProgresUnitTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    // Parent of the dialogs and the root of the searches for them; its width when a dialog opens
    // decides between the wide and the narrow layout.
    std::unique_ptr<QWidget> bingkai;
    QList<ProgresUnit> semua;
    GrupUnitSpk grup; // the largest work-order group of the sandbox project

    // The arguments choose the view: no spk with one unit opens that unit alone, an spk with a
    // list and no `awal` opens the list, and an spk with both opens the unit with a way back to
    // the list. `selesai` turns true once the dialog's task has ended.
    DialogProgres *buka(std::optional<QString> spk, QList<ProgresUnit> daftar, std::optional<ProgresUnit> awal,
                        std::shared_ptr<bool> selesai)
    {
        // The lambda captures nothing and takes everything as parameters by value, because a
        // coroutine keeps its parameters in its own frame while captures would die with the
        // temporary lambda at the end of this statement.
        [](QWidget *k, std::optional<QString> s, QList<ProgresUnit> d, std::optional<ProgresUnit> a,
           std::shared_ptr<KaveraApi> c, std::shared_ptr<bool> akhir) -> QCoro::Task<void> {
            QCoro::Task<void> t = DialogProgres::buka(k, s, d, a, c, kProyek);
            co_await std::move(t);
            *akhir = true;
        }(bingkai.get(), std::move(spk), std::move(daftar), std::move(awal), api, selesai);
        // The dialog may appear only after the event loop has run, so it is polled for. The last
        // lookup stays in `d`, which is therefore null when the wait ends without a dialog.
        DialogProgres *d = nullptr;
        tungguSampai([&] { return (d = bingkai->findChild<DialogProgres *>()) != nullptr; });
        return d;
    }

    // Finds the first descendant of that name that is not hidden within `w`. Null means absent or
    // hidden, which is how the tests check that a control is not offered. Asking relative to `w`
    // leaves out whether `w` itself is on screen.
    template <class T> T *anak(QWidget *w, const char *nama) const
    {
        for (T *c : w->findChildren<T *>(QLatin1String(nama)))
            if (c->isVisibleTo(w))
                return c;
        return nullptr;
    }

    QString judul(DialogProgres *d) const { return anak<TeksTema>(d, "progres.judul")->teks(); }

    // True while the question about discarding changes is open; the found pointer is turned into a
    // bool.
    bool jendelaBuang() const { return bingkai->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan")); }

    // Closes with the round button and waits for two separate things: the end of the awaited task
    // and the removal of the widget.
    void tutup(DialogProgres *d, const std::shared_ptr<bool> &selesai)
    {
        QTest::mouseClick(anak<IkonBulat>(d, "progres.tutup"), Qt::LeftButton);
        QTRY_VERIFY(*selesai);
        // The next buka() takes the first DialogProgres it finds under the window, so a dialog
        // still waiting to be deleted would be taken for the new one.
        QTRY_VERIFY(!bingkai->findChild<DialogProgres *>());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = tunggu(AuthService::login("KRS", "demo123", "pm"));
        api = std::make_shared<KaveraApi>(sesi);
        // durasiMs() gives a reference, so this sets the duration for all dialogs of the run.
        DialogMotion::durasiMs() = 0;
        semua = tunggu(api->fetchProgresUnit(kProyek));
        QVERIFY(!semua.isEmpty());
        // Units without a work order form a group too, but its empty number cannot serve as a
        // heading to compare with, so it is passed over. The comparison is strict: of groups with
        // 4, 6 and 6 units the first with 6 stays.
        for (const GrupUnitSpk &g : kelompokSpk(semua, UrutBangun::blok, {}, std::nullopt))
            if (!g.spk.isEmpty() && g.unit.size() > grup.unit.size())
                grup = g;
        QVERIFY(grup.unit.size() >= 3);
    }

    // Qt Test calls this before each test. A new window brings back the wide size after a test
    // that shrank it to 420.
    void init()
    {
        uji::terapkanTema();
        bingkai = std::make_unique<QWidget>();
        bingkai->resize(1200, 900);
        bingkai->show();
        QVERIFY(QTest::qWaitForWindowExposed(bingkai.get()));
    }

    // Destroying the window also destroys a dialog that a failed test left open, since the dialog
    // is its descendant.
    void cleanup() { bingkai.reset(); }

    // Opened for one unit: its view at once, no way back, the facility section with the panel
    // of that unit; the tiles; closing ends the dialog with nothing to reload.
    void satuUnit()
    {
        const ProgresUnit u = grup.unit.first();
        auto selesai = std::make_shared<bool>(false);
        DialogProgres *d = buka(std::nullopt, {u}, u, selesai);
        QVERIFY(d);
        QCOMPARE(judul(d), u.blok());
        // The list holds just this unit and no work order was given, so there is no list to return
        // to.
        QVERIFY(!anak<IkonBulat>(d, "progres.kembali"));
        QCOMPARE(d->tampil(), DialogProgres::Tampil::fasilitas);
        auto *panel = d->findChild<PanelFasilitas *>();
        QVERIFY(panel);
        QCOMPARE(panel->objectName(), QStringLiteral("fasilitas-") + u.propId());
        QCOMPARE(panel->unitId(), u.propId());
        QVERIFY(!panel->hp());
        // The tile titles are compared as a whole list, so a changed order or an extra tile fails
        // as well.
        QStringList ubin;
        for (InfoTeknik *i : d->findChildren<InfoTeknik *>())
            ubin << i->judul();
        QCOMPARE(ubin, (QStringList{"Progres", "Update terakhir", "Item pekerjaan"}));
        QVERIFY(anak<TeksTema>(d, "progres.subjudul")->teks().contains(QStringLiteral("SPK ") + u.spk()));
        tutup(d, selesai);
    }

    // From a group: the list, a unit, back with the section and the sort kept; the same heading
    // three times: ascending, descending, unsorted.
    void grupDanKembali()
    {
        auto selesai = std::make_shared<bool>(false);
        DialogProgres *d = buka(grup.spk, grup.unit, std::nullopt, selesai);
        QCOMPARE(judul(d), grup.spk);
        QCOMPARE(d->findChildren<BarisUnit *>().size(), grup.unit.size());
        const RingkasSpk r = RingkasSpk::dari(grup.unit);
        QVERIFY(anak<TeksTema>(d, "progres.subjudul")
                    ->teks()
                    .contains(QString::number(grup.unit.size()) + QStringLiteral(" unit")));
        // The fourth tile is there only when the group has stale units, and that depends on the
        // sandbox data.
        QCOMPARE(d->findChildren<InfoTeknik *>().size(), r.jumlahMandek > 0 ? 4 : 3);

        d->klikJudul(2);
        QCOMPARE(d->urut().kolom.toInt(), 2);
        QVERIFY(!d->urut().turun);
        // Starts below zero so that a unit with 0 progress passes as the first row; equal
        // neighbours pass too.
        double sebelum = -1;
        for (BarisUnit *b : d->findChildren<BarisUnit *>()) {
            QVERIFY(b->unit().progres() >= sebelum);
            sebelum = b->unit().progres();
        }
        d->klikJudul(2);
        QVERIFY(d->urut().turun);
        // The section is chosen while the list is still showing; the unit opened next must start
        // in it.
        d->setTampil(DialogProgres::Tampil::pekerjaan);
        d->bukaUnit(grup.unit.at(1));
        QCOMPARE(judul(d), grup.unit.at(1).blok());
        QVERIFY(d->findChild<TabelLaporan *>());
        QTest::mouseClick(anak<IkonBulat>(d, "progres.kembali"), Qt::LeftButton);
        QVERIFY(!d->unit());
        QCOMPARE(judul(d), grup.spk);
        // The descending sort set before the unit was opened must outlast the visit, so the next
        // click on the heading is the third of the cycle and clears it.
        QVERIFY(d->urut().turun);
        d->klikJudul(2);
        QVERIFY(!d->urut().adaKolom());
        const QList<BarisUnit *> baris = d->findChildren<BarisUnit *>();
        // Without a sort the rows stand in the order of the list handed to buka().
        for (qsizetype i = 0; i < baris.size(); ++i)
            QCOMPARE(baris.at(i)->unit().propId(), grup.unit.at(i).propId());
        d->bukaUnit(grup.unit.first());
        QCOMPARE(d->tampil(), DialogProgres::Tampil::pekerjaan);
        tutup(d, selesai);
    }

    // The work-item table: "3× update" under a repeated item, none under a single one; the
    // total of the weights without decimals; the SPK tooltip as plain text.
    void tabelPekerjaan()
    {
        const ProgresUnit u = unitDuaPekerjaan(3);
        auto selesai = std::make_shared<bool>(false);
        DialogProgres *d = buka(std::nullopt, {u}, u, selesai);
        d->setTampil(DialogProgres::Tampil::pekerjaan);
        // On a wide window only the chosen section exists, so choosing the work items removes the
        // panel from the dialog.
        QVERIFY(!d->findChild<PanelFasilitas *>());
        auto *t = d->findChild<TabelLaporan *>();
        QVERIFY(t);
        // The four entries fold into two rows by work item: three for PONDASI, one for ATAP.
        QCOMPARE(t->baris().size(), 2);
        QCOMPARE(t->baris().at(0).at(0).sub, std::optional<QString>(QStringLiteral("3× update")));
        QCOMPARE(t->baris().at(1).at(0).sub, std::nullopt);
        // The model's 12.5 is shown with a decimal comma.
        QCOMPARE(t->baris().at(0).at(1).teks, QStringLiteral("12,5%"));
        // The foreman "-" in the data is shown as a dash, with the SPK number beneath it.
        QCOMPARE(t->baris().at(1).at(5).teks, QStringLiteral("–"));
        QCOMPARE(t->baris().at(1).at(5).sub, std::optional<QString>(QStringLiteral("<b>SPK 9</b>")));
        QCOMPARE(t->baris().at(1).at(5).tooltip, teksTooltipPolos(QStringLiteral("SPK <b>SPK 9</b>")));
        // The comparison above would also hold if teksTooltipPolos returned its input unchanged;
        // this one proves that the markup was altered. Qt shows a tooltip that looks like markup
        // as rich text.
        QVERIFY(t->baris().at(1).at(5).tooltip != QStringLiteral("SPK <b>SPK 9</b>"));
        QCOMPARE(t->total()->at(0).teks, QStringLiteral("Total"));
        // 12.5 + 7.5 = 20, written without a needless decimal.
        QCOMPARE(t->total()->at(1).teks, QStringLiteral("20%"));
        // Only the latest entry of each item counts: 12.5 for PONDASI and 0 for ATAP give 12.5.
        // Adding all three PONDASI entries would give 26.25.
        QCOMPARE(t->total()->at(3).teks, QStringLiteral("12,5%"));
        QStringList nilaiUbin;
        // A tile may hold some other control than a text, so the cast leaves those out.
        for (InfoTeknik *i : d->findChildren<InfoTeknik *>())
            if (auto *tt = qobject_cast<TeksTema *>(i->kontrol()))
                nilaiUbin << tt->teks();
        QVERIFY(nilaiUbin.contains(dmy(*u.tanggal()) + QStringLiteral(" · 3 hari lalu")));
        // Counts work items, not their four entries.
        QVERIFY(nilaiUbin.contains(QStringLiteral("2")));
        tutup(d, selesai);

        selesai = std::make_shared<bool>(false);
        // A unit without an `items` field must show the message in place of a table.
        const ProgresUnit kosong = ProgresUnit(Baris::dari(uji::objek(uji::j("{'prop_id':'1','sprop_blok':'K'}"))));
        d = buka(std::nullopt, {kosong}, kosong, selesai);
        d->setTampil(DialogProgres::Tampil::pekerjaan);
        QCOMPARE(anak<TeksTema>(d, "progres.kosong")->teks(), QStringLiteral("Belum ada progres pekerjaan tercatat."));
        tutup(d, selesai);
    }

    // Wide: the facility section is made anew when chosen again. Narrow: both sections stay,
    // the panel is the same one after a round trip.
    void bagianFasilitas()
    {
        const ProgresUnit u = grup.unit.first();
        auto selesai = std::make_shared<bool>(false);
        DialogProgres *d = buka(grup.spk, grup.unit, u, selesai);
        // A QPointer turns null when its widget is deleted, so it tells a new panel from the old
        // one without touching freed memory.
        QPointer<PanelFasilitas> pertama = d->findChild<PanelFasilitas *>();
        QVERIFY(pertama);
        d->setTampil(DialogProgres::Tampil::pekerjaan);
        d->setTampil(DialogProgres::Tampil::fasilitas);
        // Polled because the old panel may be deleted only when the event loop runs.
        QTRY_VERIFY(!pertama);
        QVERIFY(d->findChild<PanelFasilitas *>());
        tutup(d, selesai);

        // Resized before the dialog opens, so that it is built narrow from the start.
        bingkai->resize(420, 860);
        selesai = std::make_shared<bool>(false);
        d = buka(grup.spk, grup.unit, u, selesai);
        QVERIFY(d->sempit());
        QVERIFY(anak<IkonBulat>(d, "progres.kembali"));
        QPointer<PanelFasilitas> hp = d->findChild<PanelFasilitas *>();
        QVERIFY(hp && hp->hp());
        auto *dua = d->findChild<DuaPilihan *>();
        // False stands for the facility section and true for the work items.
        QVERIFY(dua && !dua->nilai());
        d->setTampil(DialogProgres::Tampil::pekerjaan);
        QVERIFY(dua->nilai());
        // Hidden but not deleted, unlike on the wide window.
        QVERIFY(!hp->isVisibleTo(d));
        // Sandbox units may have no work items, in which case no cards are expected.
        QVERIFY(!d->findChildren<KartuPekerjaanHp *>().isEmpty() || u.pekerjaan().isEmpty());
        d->setTampil(DialogProgres::Tampil::fasilitas);
        QVERIFY(hp && hp->isVisibleTo(d));
        QCOMPARE(d->findChild<PanelFasilitas *>(), hp.data());
        tutup(d, selesai);
    }

    // Presses on the facility "Simpan" of one unit's dialog: a click while it is off (nothing
    // changed) keeps the dialog open; a double click once a facility is changed saves, and the
    // dialog stays open and shows the result.
    void simpanFasilitas()
    {
        const ProgresUnit u = grup.unit.first();
        auto selesai = std::make_shared<bool>(false);
        DialogProgres *d = buka(std::nullopt, {u}, u, selesai);
        QVERIFY(d);
        auto *p = d->findChild<PanelFasilitas *>();
        QVERIFY(p);
        // The panel loads its data after it is shown; until then nothing can be changed or saved.
        QVERIFY(tungguSampai([p] { return p->data().has_value(); }, 20000));
        auto *simpan = p->findChild<Tombol *>(QStringLiteral("simpan"));
        QVERIFY(simpan && !simpan->isEnabled());
        uji::tenang();
        auto *lapis = bingkai->findChild<DialogMotion *>();
        QVERIFY(lapis);
        // Delivered to the button as the window delivers a press on it (the panel's footer may
        // stand below the dialog's visible part).
        const QPoint di = simpan->mapTo(bingkai.get(), simpan->rect().center());
        // Sends one click with a made-up time stamp. For the second click of a double click the
        // press is followed by a double-click event at the same time; the release comes 60 ms
        // later in both cases. The events go to the button itself, even when it is disabled.
        const auto klik = [&](quint64 t, bool ganda) {
            uji::kirimTekan(*bingkai, QEvent::MouseButtonPress, di, t, simpan);
            if (ganda)
                uji::kirimTekan(*bingkai, QEvent::MouseButtonDblClick, di, t, simpan);
            uji::kirimTekan(*bingkai, QEvent::MouseButtonRelease, di, t + 60, simpan);
        };
        quint64 waktu = 90'000'000;
        klik(waktu, false);
        uji::tenang();
        // A press on a disabled button must not reach the layer behind and close the dialog.
        QVERIFY(!*selesai && !lapis->menutup());

        // The rest of the test needs a facility that this unit's panel allows to be edited.
        QVERIFY(p->bisaDiubah(JenisFasilitas::saluran));
        p->ubah(JenisFasilitas::saluran, [](IsianFasilitas &e) {
            e.ada = true;
            e.ukuran = QStringLiteral("U-Ditch 40");
            e.tanggalAju = QDate(2024, 2, 1);
        });
        QCOMPARE(p->berubah(), QList<JenisFasilitas>{JenisFasilitas::saluran});
        QVERIFY(simpan->isEnabled());
        // The stamps alone make the timing: the next click lies 5 s after the first, and its
        // partner follows 150 ms later, near enough to form a double click.
        waktu += 5000;
        klik(waktu, false);
        klik(waktu + 150, true);
        // Both conditions are needed: "not saving" is also true before the save has begun, and the
        // save time proves that one has finished.
        QVERIFY(tungguSampai([p] { return !p->menyimpan() && p->waktuSimpan().has_value(); }, 20000));
        uji::tenang();
        QVERIFY(!*selesai && !lapis->menutup());
        QVERIFY(!p->pesan());
        // With no change left over, tutup() can close without the discard question, which would
        // otherwise hold the dialog open.
        QVERIFY(tungguSampai([p] { return p->berubah().isEmpty(); }));
        QVERIFY(!jendelaBuang());
        tutup(d, selesai);
    }

    // The narrow group view: "<n>/<n> selesai" in green when all are done, no facility pill
    // while the map is missing, the stale pill only with stale units.
    void pilSempit()
    {
        bingkai->resize(420, 860);
        // The facility map is shared by the whole program, so it is emptied here rather than
        // trusting what an earlier test left.
        FasilitasProyek::status = nullptr;
        const QDate hariIni = QDate::currentDate();
        auto u = [&](const char *id) {
            // The id fills both the unit id and the block, so "1" gives block A1. Full progress
            // dated today makes the unit done and not stale.
            const QString t = QStringLiteral("{'prop_id':'%1','sprop_blok':'A%1','prog_real':'100','prog_tgl':'%2'}")
                                  .arg(QLatin1String(id), hariIni.toString(Qt::ISODate));
            return ProgresUnit(Baris::dari(uji::objek(uji::j(t.toUtf8().constData()))));
        };
        auto selesai = std::make_shared<bool>(false);
        // An empty QString is a present value and means the group without a work order;
        // std::nullopt would mean no group at all.
        DialogProgres *d = buka(QString(), {u("1"), u("2")}, std::nullopt, selesai);
        QCOMPARE(judul(d), QStringLiteral("Tanpa SPK"));
        QStringList pil;
        for (PilHp *p : anak<QWidget>(d, "progres.pil")->findChildren<PilHp *>())
            pil << p->teks();
        // Two units at 100 average 100%, and the exact list proves that neither the facility pill
        // nor the stale pill is there.
        QCOMPARE(pil, (QStringList{"100%", "2/2 selesai"}));
        QCOMPARE(d->findChildren<KartuUnitHp *>().size(), 2);
        tutup(d, selesai);
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): group and unit views, both sections,
    // wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        // Loads the facility map first, so that the group pictures can show facility states.
        tunggu(FasilitasProyek::muat(api, kProyek));
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1200, 420}) {
                bingkai->resize(lebar, lebar < 720 ? 860 : 900);
                // The ending keeps the files apart, for example progres_grup_1200_terang.png.
                const QString akhir =
                    QString::number(lebar) + (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"));
                auto simpan = [&](const QString &nama) {
                    QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                    QTest::qWait(600);
                    QVERIFY(diLatar(bingkai.get()).save(keluar + QStringLiteral("/progres_") + nama + akhir));
                };
                auto selesai = std::make_shared<bool>(false);
                DialogProgres *d = buka(grup.spk, grup.unit, std::nullopt, selesai);
                simpan(QStringLiteral("grup_"));
                d->bukaUnit(grup.unit.first());
                // Waits for data or a load error, so the picture shows a settled panel and a
                // failed load does not use up the whole wait.
                tungguSampai([&] {
                    auto *p = d->findChild<PanelFasilitas *>();
                    return p && (p->data() || p->galatMuat());
                });
                simpan(QStringLiteral("fasilitas_"));
                d->setTampil(DialogProgres::Tampil::pekerjaan);
                simpan(QStringLiteral("pekerjaan_"));
                tutup(d, selesai);
            }
        }
        // Puts back the shared map and the theme, which outlive this test's window.
        FasilitasProyek::status = nullptr;
        uji::terapkanTema();
    }
};

// Supplies main() with a QApplication, needed for widgets. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ProgresUnitTest)
#include "progres_unit_test.moc"
