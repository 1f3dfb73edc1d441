/*
 * Builds the widgets for one row of the mortgage list and one row of the cash list. barisKpr and
 * barisCash each make their cells first, gather them in a list and hand that list to a BarisDaftar
 * together with the columns from kolomKpr or kolomCash. Cells and columns are matched by position,
 * so a change to one needs the same change in the other, in both layouts. Texts, colours and the
 * narrow or wide shape are fixed when the row is built, and nothing here updates a row afterwards.
 */
#include "screens/kpr/baris_kpr.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "ikon.h"
#include "models/tahap_kpr.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// The layout is installed on `w` by its constructor, so `w` must not have a layout yet. Margins
// are zeroed because Qt would otherwise add the style's default ones and push the cell's content
// out of line with its column.
template <typename L> L *lapis(QWidget *w, int jarak)
{
    auto *l = new L(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(jarak);
    return l;
}

// The stage cell: the warning line of a file without counted steps, else the dot timeline (scaled
// to fit, left-aligned) 6 above the stage text.
QWidget *selTahap(const ProsesKpr &file, QWidget *parent)
{
    auto *sel = wadah(parent);
    sel->setObjectName(QStringLiteral("kpr.baris.tahap"));
    sel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const kpr::TeksTahapFile t = kpr::teksTahapFile(file);
    // A file without counted steps returns early with an icon and text side by side, so TitikTahap
    // is not built for it. Both branches give the text the same object name, so a lookup by name
    // works for either shape.
    if (file.tanpaTahap()) {
        auto *h = lapis<QHBoxLayout>(sel, 6);
        h->addWidget(new IkonLabel(QStringLiteral("info_outline"), 15, &Tok::peringatan, sel));
        auto *teks = new TeksTema(t.teks, GayaTeksTema::dengan(12, 500, &Tok::peringatan), sel);
        teks->setObjectName(QStringLiteral("kpr.baris.teksTahap"));
        h->addWidget(teks, 1);
        return sel;
    }
    auto *v = lapis<QVBoxLayout>(sel, 6);
    v->addWidget(new TitikTahap(file, sel));
    // The stage text takes the warning colour when the file's status is telat and the secondary
    // colour for the other statuses.
    auto *teks = new TeksTema(t.teks,
                              GayaTeksTema::dengan(12, 400,
                                                   file.status() == StatusKpr::telat ? WarnaTema(&Tok::peringatan)
                                                                                     : WarnaTema(&Tok::teksSekunder)),
                              sel);
    teks->setObjectName(QStringLiteral("kpr.baris.teksTahap"));
    v->addWidget(teks);
    return sel;
}

// `align` carries the horizontal side alone; vertical centring is added here. Callers pass left
// for the narrow card and right for the wide table.
TeksTema *teksPersen(const QString &teks, QWidget *parent, Qt::Alignment align)
{
    auto *t = new TeksTema(teks, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 1, align | Qt::AlignVCenter), parent);
    t->setObjectName(QStringLiteral("kpr.baris.persen"));
    return t;
}

// Stacks `atas` over `bawah` with 8 between them in one new cell, which becomes the parent of
// both. In the narrow layout this lets the customer cell also hold what is a column of its own in
// the wide one.
QWidget *konsumenDengan(QWidget *atas, QWidget *bawah, QWidget *parent)
{
    auto *sel = wadah(parent);
    sel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *v = lapis<QVBoxLayout>(sel, 8);
    atas->setParent(sel);
    bawah->setParent(sel);
    v->addWidget(atas);
    v->addWidget(bawah);
    return sel;
}

// Sets the label and weight and leaves the width at its default; tetap does the reverse for a
// column of fixed width.
KolomDaftar flex(const QString &label, int bobot)
{
    KolomDaftar k;
    k.label = label;
    k.flex = bobot;
    return k;
}

KolomDaftar tetap(const QString &label, int lebar, bool kanan)
{
    KolomDaftar k;
    k.label = label;
    k.lebar = lebar;
    k.kanan = kanan;
    return k;
}

} // namespace

// Narrow gives four columns, wide gives five: the stage column goes away and its content moves
// under the customer. In the wide set the weights are 4, 3 and 5, so the stage column asks for 5
// of 12 shares. The last, unlabelled column is for the arrow.
QList<KolomDaftar> kolomKpr(bool sempit)
{
    if (sempit)
        return {flex(QStringLiteral("Konsumen"), 2), flex(QStringLiteral("Bank · Marketing"), 2),
                flex(QStringLiteral("Status"), 2), tetap(QString(), 24, false)};
    return {flex(QStringLiteral("Konsumen"), 4), flex(QStringLiteral("Bank · Marketing"), 3),
            flex(QStringLiteral("Tahap"), 5), tetap(QStringLiteral("Status"), 118, true), tetap(QString(), 36, true)};
}

// Same shape as kolomKpr: narrow drops the payment column, whose bar barisCash then puts under the
// customer.
QList<KolomDaftar> kolomCash(bool sempit)
{
    if (sempit)
        return {flex(QStringLiteral("Konsumen"), 2), flex(QStringLiteral("Cara Bayar · Marketing"), 2),
                flex(QStringLiteral("Status Akad"), 2), tetap(QString(), 24, false)};
    return {flex(QStringLiteral("Konsumen"), 4), flex(QStringLiteral("Cara Bayar · Marketing"), 3),
            flex(QStringLiteral("Pembayaran"), 3), tetap(QStringLiteral("Status Akad"), 130, true),
            tetap(QString(), 36, true)};
}

BarisDaftar *barisKpr(const ProsesKpr &file, bool terakhir, bool sempit, std::function<void()> onTap, QWidget *parent)
{
    // Cells start without a parent because where they go depends on the layout chosen below.
    auto *konsumen = new TeksDua(file.konsumen(), kpr::keduaKonsumen(file));
    konsumen->setObjectName(QStringLiteral("kpr.baris.konsumen"));
    const QString bank = file.bank();
    // An empty bank name is replaced by a placeholder in the faded colour; a real name passes
    // nullopt and so sets no colour of its own.
    auto *bankSel =
        new TeksDua(bank.isEmpty() ? QStringLiteral("Bank belum dipilih") : bank, kpr::teksMarketing(file.marketing()),
                    false, bank.isEmpty() ? std::optional<WarnaTema>(&Tok::teksRedup) : std::nullopt);
    bankSel->setObjectName(QStringLiteral("kpr.baris.bank"));
    const StatusKpr status = file.status();
    auto *pill = new Pill(labelStatusKpr(status), warnaPeran(kpr::warnaStatus(status)));
    pill->setObjectName(QStringLiteral("kpr.baris.status"));
    QList<QWidget *> sel;
    // Four cells in the order of kolomKpr(true). The stage cell shares the first one, and the
    // badge and percentage sit side by side.
    if (sempit) {
        sel << konsumenDengan(konsumen, selTahap(file, nullptr), nullptr) << bankSel;
        auto *st = wadah(nullptr);
        auto *h = lapis<QHBoxLayout>(st, 8);
        pill->setParent(st);
        // Zero clears an explicit minimum width, so the layout can size the badge by its own hints
        // beside the percentage.
        pill->setMinimumWidth(0);
        h->addWidget(pill, 0);
        h->addWidget(teksPersen(file.teksPersen(), st, Qt::AlignLeft), 1);
        sel << st;
    } else {
        // Five cells in the order of kolomKpr(false); here the percentage stands under the badge,
        // both against the right edge.
        sel << konsumen << bankSel << selTahap(file, nullptr);
        auto *st = wadah(nullptr);
        auto *v = lapis<QVBoxLayout>(st, 4);
        pill->setParent(st);
        v->addWidget(pill, 0, Qt::AlignRight);
        v->addWidget(teksPersen(file.teksPersen(), st, Qt::AlignRight), 0, Qt::AlignRight);
        sel << st;
    }
    sel << new PanahBaris;
    auto *baris = new BarisDaftar(kolomKpr(sempit), sel, terakhir, false, std::move(onTap), parent);
    baris->setObjectName(QStringLiteral("kpr.barisKpr"));
    return baris;
}

BarisDaftar *barisCash(const AkadUnit &unit, bool terakhir, bool sempit, std::function<void()> onTap, QWidget *parent)
{
    auto *konsumen = new TeksDua(unit.konsumen(), kpr::keduaKonsumen(unit));
    konsumen->setObjectName(QStringLiteral("kpr.cash.konsumen"));
    auto *cara = new TeksDua(judulKapital(unit.caraBayar()), kpr::teksMarketing(unit.marketing()));
    cara->setObjectName(QStringLiteral("kpr.cash.caraBayar"));

    auto *bayar = wadah(nullptr);
    bayar->setObjectName(QStringLiteral("kpr.cash.bayar"));
    bayar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    {
        auto *v = lapis<QVBoxLayout>(bayar, 6);
        GayaBilahProgres g;
        g.durasiMs = 0;
        // Paid in full shows the success colour, otherwise the accent. The length of the bar comes
        // separately from persenBayar.
        g.isi = kpr::lunas(unit) ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen);
        auto *bilah = new BilahProgres(bayar, g);
        bilah->setNilai(unit.persenBayar());
        v->addWidget(bilah);
        auto *t = new TeksTema(kpr::teksPembayaran(unit), GayaTeksTema::dengan(12, 400, &Tok::teksSekunder), bayar);
        t->setObjectName(QStringLiteral("kpr.cash.teksBayar"));
        v->addWidget(t);
    }

    auto *status = wadah(nullptr);
    {
        auto *v = lapis<QVBoxLayout>(status, 4);
        // The badge and the date share one alignment, left in the card and right in the table, so
        // they stay flush with each other.
        const Qt::Alignment a = sempit ? Qt::AlignLeft : Qt::AlignRight;
        auto *pill = unit.sudahAkad() ? new Pill(QStringLiteral("Sudah Akad"), WarnaTema(&Tok::sukses), status)
                                      : new Pill(QStringLiteral("Belum Akad"), WarnaTema(&Tok::peringatan), status);
        pill->setObjectName(QStringLiteral("kpr.cash.status"));
        v->addWidget(pill, 0, a);
        // Without a date no widget is added, so the badge stands alone with no blank line under
        // it.
        if (const std::optional<QDate> d = kpr::tanggalAkadCash(unit)) {
            auto *t =
                new TeksTema(dmy(*d), GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 1, a | Qt::AlignVCenter), status);
            t->setObjectName(QStringLiteral("kpr.cash.tanggal"));
            v->addWidget(t, 0, a);
        }
    }

    // The order must follow kolomCash(sempit): four cells with the payment bar under the customer
    // when narrow, five when wide, the arrow last in both.
    QList<QWidget *> sel;
    if (sempit)
        sel << konsumenDengan(konsumen, bayar, nullptr) << cara << status;
    else
        sel << konsumen << cara << bayar << status;
    sel << new PanahBaris;
    auto *baris = new BarisDaftar(kolomCash(sempit), sel, terakhir, false, std::move(onTap), parent);
    baris->setObjectName(QStringLiteral("kpr.barisCash"));
    return baris;
}

} // namespace lotwise
