#pragma once

// The form values, records and request fields of the master pages' core tests, written short.
//
//   tab.form.simpan(api, uji::rekUji("{'kry_id':'5'}"), uji::nilaiForm("nama=Eko|jabatan_id:Staf"), {});
//   QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Karyawan/update")), "prj_id=|nik=...");

#include <QString>

#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "test_server.h"
#include "utils/form_body.h"

namespace lotwise::uji {

// A record from JSON written with single quotes.
RekMaster rekUji(const char *teks);
// "k=v;k=v" as a form's values; after a "|", "k:label;k:label" as the chosen options' labels.
NilaiForm nilaiForm(const QString &teks);
// The fields of a request without the company that every post starts with.
FormBody medanKirim(const PermintaanTercatat &r);
// The same as "k=v|k=v".
QString teksMedan(const PermintaanTercatat &r);
// The text parts of a multipart request as a body, in the order sent.
FormBody bagianKirim(const PermintaanTercatat &r);
// The page's column under that heading (there must be one).
const KolomMaster &kolomUji(const TabMaster &tab, const QString &judul);

} // namespace lotwise::uji
