/*
 * Drives the master-data pages as a user would: from the drawer to a page, from a row to its
 * detail, and on to a form and its save. Each step waits for the screen to appear and finish
 * loading before the next one acts on it, mostly for up to 20 seconds. bukaUbah() and simpanForm()
 * are chains of the smaller steps, and kolom() is the shared way to look a value up among the
 * rows.
 */
#include "master_uji.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "aplikasi_uji.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_urut.h"

namespace lotwise::uji {

QStringList kolom(const QList<RekMaster> &baris, const char *kunci)
{
    QStringList h;
    for (const RekMaster &r : baris)
        h.append(r.s(kunci));
    return h;
}

QString teksDi(const QWidget *w)
{
    // Grouped by widget kind, not by place on screen: the TeksTema texts come first, then the
    // labels, then the main texts of TeksDua. Hidden children are included.
    QStringList h;
    for (const TeksTema *t : w->findChildren<TeksTema *>())
        h.append(t->teks());
    for (const QLabel *l : w->findChildren<QLabel *>())
        h.append(l->text());
    for (const TeksDua *t : w->findChildren<TeksDua *>())
        h.append(t->utama());
    return h.join(u'\n');
}

DataMasterScreen *bukaMaster(ShellHost *sh, Hal hal)
{
    if (!tungguBeranda(sh))
        return nullptr;
    ItemLaci *item = sh->laci()->item(Hal::masterData);
    if (!item)
        return nullptr;
    item->klik();
    QWidget *kartu = nullptr;
    if (!tungguSampai(
            [&] {
                // Looked up again on each poll, as the card does not exist until the hub page is
                // built.
                return (kartu = sh->findChild<QWidget *>(QStringLiteral("masterData.kartu.") + hal::kunci(hal))) &&
                       kartu->isVisible();
            },
            20000))
        return nullptr;
    QTest::mouseClick(kartu, Qt::LeftButton);
    DataMasterScreen *layar = nullptr;
    tungguSampai(
        [&] {
            // The shell may still hold the page shown before (another master page) until it
            // is deleted: the one wanted runs this page's table and is on show.
            layar = nullptr;
            // The tables are compared by address, which relies on spekMaster() giving the same
            // object each time for a page.
            for (DataMasterScreen *l : sh->findChildren<DataMasterScreen *>())
                if (&l->spek() == spekMaster(hal) && l->isVisible())
                    layar = l;
            return layar && sh->halamanSekarang() == std::optional<Hal>(hal) && !layar->memuat();
        },
        20000);
    return layar;
}

DialogRincian *ketukBaris(ShellHost *sh, DataMasterScreen *layar, const char *kunci, const QString &nilai)
{
    const QList<RekMaster> t = layar->tampil();
    // The position among the rows on show is also the table row to tap. With duplicates the first
    // match is taken.
    const qsizetype k = kolom(t, kunci).indexOf(nilai);
    if (k < 0)
        return nullptr;
    layar->tabel()->ketuk(int(k));
    DialogRincian *d = nullptr;
    // A failed load ends the wait too, so callers check galat() before relying on the content.
    tungguSampai([&] { return (d = sh->findChild<DialogRincian *>()) && (d->dimuat() || d->galat()); }, 20000);
    return d;
}

DialogForm *tungguForm(ShellHost *sh)
{
    DialogForm *f = nullptr;
    tungguSampai([&] { return (f = sh->findChild<DialogForm *>()) && (f->siap() || f->galat()); }, 20000);
    return f;
}

DialogForm *bukaTambah(ShellHost *sh, DataMasterScreen *layar)
{
    layar->tombolTambah()->klik();
    return tungguForm(sh);
}

DialogForm *bukaUbah(ShellHost *sh, DataMasterScreen *layar, const char *kunci, const QString &nilai)
{
    DialogRincian *d = ketukBaris(sh, layar, kunci, nilai);
    if (!d || d->galat() || !d->tombolUbah()->isEnabled())
        return nullptr;
    d->tombolUbah()->klik();
    DialogForm *f = tungguForm(sh);
    // tungguForm() also gives a form that failed to load, so only a ready one is passed on.
    return f && f->siap() ? f : nullptr;
}

bool tungguBaris(DataMasterScreen *layar, const char *kunci, const QString &nilai, bool ada)
{
    // Rows seen during a load do not count; otherwise a wait for a row to disappear could end on a
    // table that is only being refilled.
    return tungguSampai([&] { return !layar->memuat() && kolom(layar->tampil(), kunci).contains(nilai) == ada; },
                        20000);
}

bool tungguTersimpan(DataMasterScreen *layar, DialogForm *f, const QString &snack)
{
    // The form may close and be deleted while the save is awaited, so it is read afterwards only
    // if it still exists.
    QPointer<DialogForm> p(f);
    QStringList dilihat;
    const bool ok = tungguSampai(
        [&] {
            // Each different message is kept once, in order of appearance, so the warning can show
            // what came instead of the expected one.
            const QString x = snack::sekarang(layar);
            if (!dilihat.contains(x))
                dilihat.append(x);
            return x == snack;
        },
        20000);
    if (!ok)
        qWarning() << "not saved:" << dilihat << (p ? p->pesan().value_or(QString()) : QString())
                   << (p ? p->kaki()->teksMasalah()->teks() : QString());
    return ok;
}

bool simpanForm(DataMasterScreen *layar, DialogForm *f, const QString &snack)
{
    f->kaki()->tombolSimpan()->klik();
    return tungguTersimpan(layar, f, snack);
}

QStringList pilihanForm(Hal hal, const QString &kunci, const KlienMaster &api)
{
    QStringList h;
    // Only the first tab is read. Fields without a loader add nothing, so the result is empty for
    // a field with fixed choices.
    for (const IsianMaster &i : spekMaster(hal)->daftarTab.first().form.isian)
        if (i.kunci == kunci && i.muatPilihan)
            for (const PilihanMaster &p : tunggu(i.muatPilihan(api)))
                h.append(p.label);
    return h;
}

RekMaster baris(const DataMasterScreen *layar, const char *kunci, const QString &nilai)
{
    for (const RekMaster &r : layar->tampil())
        if (r.s(kunci) == nilai)
            return r;
    return RekMaster();
}

void cobaTutup(KerangkaDialog *k, Tombol *batal)
{
    // Each attempt follows the last without checking whether the dialog closed, so k and batal
    // must stay alive throughout. This suits a dialog that is expected to refuse closing.
    QTest::keyClick(k->dialog().data(), Qt::Key_Escape);
    k->tombolTutup()->klik();
    if (batal)
        batal->klik();
    // A point near the corner of the dialog's full area, outside the frame in its middle.
    QTest::mouseClick(k->dialog().data(), Qt::LeftButton, {}, QPoint(2, 2));
    tenang();
}

QString ringkasKiriman(const QList<QPair<QString, QString>> &isian)
{
    QStringList h;
    // The order of the request is kept: company=x, a=1, b=2 gives "a=1|b=2".
    for (const auto &[k, v] : isian)
        if (k != u"company")
            h.append(k + u'=' + v);
    return h.join(u'|');
}

} // namespace lotwise::uji
