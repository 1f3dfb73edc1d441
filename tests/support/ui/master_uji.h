#pragma once

// The steps the end-to-end tests of the master-data pages share: a page opened from the drawer's
// "Master Data" and its hub card, a row tapped into its detail, the add form opened and waited
// for, a save pressed and its message awaited, the rows on show waited for, the texts a dialog
// shows and a column of rows.
//
//   DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::tipeUnit);
//   DialogForm *f = uji::bukaTambah(shell.get(), layar);
//   f->setTeks(QStringLiteral("tpnm"), QStringLiteral("Tipe 36"));
//   QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Tipe Unit ditambahkan.")));

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "services/peran.h"

class QWidget;

namespace lotwise {
class DataMasterScreen;
class DialogForm;
class DialogRincian;
class KerangkaDialog;
class ShellHost;
class Tombol;
} // namespace lotwise

namespace lotwise::uji {

// The value of `kunci` in each row, in order.
QStringList kolom(const QList<RekMaster> &baris, const char *kunci);

// Every text the widget and its children show, one per line.
QString teksDi(const QWidget *w);

// The master page `hal` opened from the drawer's "Master Data" and its hub card, loaded; null
// when the home, the card or the page did not come.
DataMasterScreen *bukaMaster(ShellHost *sh, Hal hal);

// The row of `layar` whose `kunci` is `nilai`, tapped; its detail dialog once loaded (or failed).
DialogRincian *ketukBaris(ShellHost *sh, DataMasterScreen *layar, const char *kunci, const QString &nilai);

// The add/edit form of `sh` once loaded (or failed); null when none came.
DialogForm *tungguForm(ShellHost *sh);

// The add form of `layar`, opened with its "Tambah" and loaded (or failed).
DialogForm *bukaTambah(ShellHost *sh, DataMasterScreen *layar);

// The edit form of the row of `layar` whose `kunci` is `nilai`: the row tapped, its detail's
// "Ubah Data" pressed and the form loaded; null when the detail failed, its "Ubah Data" is off
// or the form did not get ready.
DialogForm *bukaUbah(ShellHost *sh, DataMasterScreen *layar, const char *kunci, const QString &nilai);

// Waits until the page's table shows a row whose `kunci` is `nilai` (or, with ada false, none)
// with no load running.
bool tungguBaris(DataMasterScreen *layar, const char *kunci, const QString &nilai, bool ada = true);

// The form's save answered with `snack` on the page; else a warning with what was seen and the
// form's message.
bool tungguTersimpan(DataMasterScreen *layar, DialogForm *f, const QString &snack);

// Presses the form's "Simpan" and waits as tungguTersimpan does.
bool simpanForm(DataMasterScreen *layar, DialogForm *f, const QString &snack);

// The labels a choice field `kunci` of page `hal`'s first tab offers, read as its form does.
QStringList pilihanForm(Hal hal, const QString &kunci, const KlienMaster &api);

// The row on show whose `kunci` is `nilai`; an empty record when none.
RekMaster baris(const DataMasterScreen *layar, const char *kunci, const QString &nilai);

// Escape, the cross, `batal` (when given) and a tap outside: what a user tries to close a dialog.
void cobaTutup(KerangkaDialog *k, Tombol *batal);

// The fields of one request as the sandbox noted them (ProsesSandbox::kiriman), "k=v|k=v"
// without the company.
QString ringkasKiriman(const QList<QPair<QString, QString>> &isian);

} // namespace lotwise::uji
