/*
 * Puts the filter bar, the tab chooser and the content switcher into rows 1 to 3 of a list page
 * and keeps them in step with it. What the user does goes out through the stored callbacks; the
 * page answers with perbarui after a change and with tampil for a tab's content, where that tab's
 * busy flag sets the loading layer.
 */
#include "screens/halaman/dua_tab.h"

#include <utility>

#include "widgets/form_parts.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

DuaTab::DuaTab(HalamanDaftar *h, Opsi opsi, Aksi aksi, QList<FilterAktif> aktif)
    : _h(h)
    , _opsi(std::move(opsi))
    , _aksi(std::move(aksi))
{
    PickerField *proyek = _h->buatFieldProyek(_aksi.pilihProyek);
    auto *cari = new KolomCari(_opsi.awalan + QStringLiteral(".cari"), _opsi.petunjukCari, _aksi.setCari);
    _editCari = cari->edit();
    _bar = new BarFilter({proyek, cari}, {2, 3}, _aksi.bagian, std::move(aktif), _reset());
    _bar->setObjectName(_opsi.awalan + QStringLiteral(".filter"));
    _bar->setProperty("titikPanduan", QStringLiteral("filter"));
    _h->tambah(_bar, 1, _opsi.awalan + QStringLiteral(".filter"), _opsi.jarakFilter);

    const QStringList tab = _opsi.labelTab;
    const std::function<void(int)> pilihTab = _aksi.pilihTab;
    // The chooser reports a label, the page works with an index: with the labels A and B, a tap on
    // B calls pilihTab(1). The lambda holds copies, not `this`, because pasang returns the DuaTab
    // by value and its address changes when it is assigned.
    _segmenTab = new SegmenPil(tab, tab.first(), [pilihTab, tab](const QString &label) {
        const qsizetype i = tab.indexOf(label);
        if (i >= 0)
            pilihTab(int(i));
    });
    const QString namaTab = _opsi.awalan + QStringLiteral(".tab");
    _segmenTab->setObjectName(namaTab);
    _segmenTab->setProperty("titikPanduan", namaTab);
    _h->tambahBarisSegmen(_segmenTab, 2, _opsi.namaBarisTab, 16);
    _switcher = _h->pasangKonten(3);
}

std::function<void()> DuaTab::_reset() const
{
    const std::function<void(Periode)> pilih = _aksi.pilihPeriode;
    return [pilih] { pilih(Periode::semua); };
}

void DuaTab::perbarui(QList<FilterAktif> aktif, int tab)
{
    _h->perbaruiJudul();
    _h->perbaruiFieldProyek();
    _bar->perbarui(std::move(aktif), _reset());
    // `tab` must be a valid index of labelTab, and of pesanMuat in tampil.
    const QString label = _segmenTab->pilihan().at(tab);
    if (_segmenTab->nilai() != label)
        _segmenTab->setNilai(label);
}

void DuaTab::tampil(QWidget *isi, int tab)
{
    _switcher->setAnak(isi, QString::number(tab), tab);
    _h->lapisan()->setPesan(_opsi.pesanMuat.at(tab));
    _h->lapisan()->setSibuk(sibuk(tab));
    _h->tata();
}

} // namespace lotwise
