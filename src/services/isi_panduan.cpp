/*
 * Holds the texts of the guided tours, one list of steps per page key, and picks the steps to show
 * for a wide or narrow window. Small builders make the steps, buatTabel() puts them together page
 * by page, and tabel() keeps the one finished table for the life of the process. kunci() and
 * langkah() hand out references into that table, which is not changed after it is built.
 * langkahTampil() goes through langkah() and returns copies, in which the narrow text has taken
 * the place of the normal one where a step has it.
 */
#include "services/isi_panduan.h"

#include <QHash>

namespace lotwise {

namespace {

// Sets only what each step has. isiSempit and desktopSaja keep their defaults, and a step that
// needs them is changed afterwards, as nav, rail and tambahUnit are in buatTabel(). The arguments
// are taken by value and moved, so a temporary string is not copied.
LangkahPanduan buatLangkah(std::optional<QString> sasaran, QString judul, QString isi)
{
    LangkahPanduan l;
    l.sasaran = std::move(sasaran);
    l.judul = std::move(judul);
    l.isi = std::move(isi);
    return l;
}

// A step without a target: sasaran is none, not an empty string. Every page's list begins with
// one.
LangkahPanduan pembuka(QString judul, QString isi)
{
    return buatLangkah(std::nullopt, std::move(judul), std::move(isi));
}

// A step that points at the part of the page named `sasaran`. The name is only stored here, not
// checked, so a misspelt one goes unnoticed in this code.
LangkahPanduan pada(const char *sasaran, QString judul, QString isi)
{
    return buatLangkah(QString::fromUtf8(sasaran), std::move(judul), std::move(isi));
}

// The steps several pages share.
LangkahPanduan tombolPanduan()
{
    // The last step of every page's list; a new page should end with it too.
    return pada("tombolPanduan", QStringLiteral("Panduan bisa diulang"),
                QStringLiteral("Lupa caranya? Klik tombol ❔ ini kapan saja untuk membuka lagi panduan halaman yang "
                               "sedang dibuka."));
}

LangkahPanduan filter()
{
    // Comes right after the opening step on the pages that have it, except on "mikro", where the
    // tab and status card steps go before it.
    return pada("filter", QStringLiteral("Proyek, cari & filter"),
                QStringLiteral("Pilih proyek, ketik kata kunci untuk mencari, dan klik Filter untuk saringan lainnya. "
                               "Filter yang sedang aktif tampil sebagai label kecil; klik × untuk menghapusnya."));
}

LangkahPanduan muatUlang()
{
    // Where a page has this step it stands just before tombolPanduan(). The pages "beranda",
    // "penjualanForm", "draf", "mikro", "atur" and "log" go without it.
    return pada("muatUlang", QStringLiteral("Muat Ulang"),
                QStringLiteral("Data diambil dari Kavera saat halaman dibuka. Klik Muat Ulang untuk mengambil data "
                               "terbaru, mis. setelah rekan lain mengubah data."));
}

LangkahPanduan tabelUrut()
{
    // Uses the target "tabel", as do the table steps that some pages write for themselves. A page
    // takes one or the other, so no list points at the table twice.
    return pada("tabel", QStringLiteral("Tabel & urutan"),
                QStringLiteral("Klik judul kolom (ikon ⇅) untuk mengurutkan: klik sekali naik, dua kali turun, tiga "
                               "kali kembali ke urutan awal."));
}

// The guides by page key. The hash finds a page's steps but has no order of its own, so the list
// beside it keeps the order in which the pages were added.
struct Tabel {
    QStringList kunci;
    QHash<QString, QList<LangkahPanduan>> langkah;

    // The one way in, which keeps the list and the hash in step. Use each key once: a second call
    // with the same key would replace the steps in the hash but leave the key twice in the list.
    void tambah(const char *k, QList<LangkahPanduan> l)
    {
        // Page keys are plain ASCII; fromLatin1 would garble any other character written in UTF-8.
        const QString s = QString::fromLatin1(k);
        kunci.append(s);
        langkah.insert(s, std::move(l));
    }
};

// The order of the tambah() calls is the order kunci() reports, and the order inside each list is
// the order in which the steps are shown. The texts are literals that name buttons, tabs and
// menus, so a renamed control has to be changed here by hand.
Tabel buatTabel()
{
    Tabel t;

    // Built as a variable because its narrow text is set separately. The list below takes a copy,
    // so every change to nav or rail must come before that tambah() call; a later one would have
    // no effect.
    LangkahPanduan nav = pada(
        "nav", QStringLiteral("Menu utama"),
        QStringLiteral("Menu disusun sesuai urutan kerja. Penjualan ▾ berisi langkah 1–5: Input Penjualan → Data "
                       "Booking → Booking Fee → Kontrak → Pembayaran. Lalu Proses KPR, Legalitas, Teknik, Laporan, "
                       "dan Master Data."));
    // Replaces only the body in a narrow window; the title "Menu utama" stays. It repeats the menu
    // order of the normal text, so a change to the menu has to be made in both.
    nav.isiSempit = QStringLiteral(
        "Ketuk ☰ untuk membuka menu. Urutannya sesuai alur kerja: Penjualan langkah 1–5 (Input Penjualan → Data "
        "Booking → Booking Fee → Kontrak → Pembayaran), lalu Proses KPR, Legalitas, Teknik, Laporan, dan Master "
        "Data.");
    LangkahPanduan rail = pada("rail", QStringLiteral("Pintasan di kiri"),
                               QStringLiteral("Ikon-ikon ini sama dengan menu di atas, dikelompokkan dengan garis. "
                                              "Tombol ＋ = Input Penjualan; titik merah berarti masih ada draf yang "
                                              "belum dikirim."));
    // langkahTampil() leaves this step out in a narrow window, so it needs no isiSempit.
    rail.desktopSaja = true;
    // Nine steps in a wide window and eight in a narrow one, where rail is dropped. It mixes
    // targets of the home page ("beranda." names) with general ones such as "nav", "chat" and
    // "akun".
    t.tambah("beranda",
             {
                 pembuka(QStringLiteral("Selamat datang di Lotwise 👋"),
                         QStringLiteral("Aplikasi ini dipakai untuk mencatat penjualan sampai unit selesai: booking, "
                                        "booking fee, kontrak, pembayaran, proses KPR, legalitas, dan progres "
                                        "teknik. Panduan singkat ini menunjukkan letak semuanya.")),
                 nav,
                 rail,
                 pada("beranda.utama", QStringLiteral("Ringkasan kerja kamu"),
                      QStringLiteral("Kartu ini menyesuaikan jabatan kamu: angka penting hari ini dan tombol untuk "
                                     "langsung mulai bekerja.")),
                 pada("beranda.tugas", QStringLiteral("Tugas hari ini"),
                      QStringLiteral("Daftar pekerjaan yang perlu ditindaklanjuti hari ini sesuai peran kamu. Klik "
                                     "salah satu untuk langsung membuka datanya.")),
                 pada("beranda.menu", QStringLiteral("Menu cepat"),
                      QStringLiteral("Kartu menu diurutkan sesuai alur kerja. Saring dengan Penjualan / Proses Unit / "
                                     "Akun bila terlalu banyak.")),
                 pada("chat", QStringLiteral("Chat tim"),
                      QStringLiteral("Ngobrol dengan rekan tanpa pindah halaman: grup Semua, grup per bagian (Kasir, "
                                     "KPR, Penjualan, Legal, Teknik), dan pesan pribadi. Angka merah = pesan belum "
                                     "dibaca. Dari rincian booking ada tombol Bagikan ke Chat.")),
                 pada("akun", QStringLiteral("Akun & pengaturan"),
                      QStringLiteral("Klik nama kamu untuk profil, pengaturan tampilan, atau keluar. Pengaturan Peran "
                                     "& Log Aktivitas khusus IT.")),
                 tombolPanduan(),
             });

    // The targets start with "penjualan." although the key is "penjualanForm": a target cannot be
    // worked out from the page key, so both must be written out.
    t.tambah("penjualanForm",
             {
                 pembuka(QStringLiteral("Input Penjualan"),
                         QStringLiteral("Halaman ini untuk mencatat booking baru. Isi beberapa penjualan sekaligus, "
                                        "lalu kirim semuanya ke Kavera dalam sekali klik.")),
                 pada("penjualan.form", QStringLiteral("Isi data penjualan"),
                      QStringLiteral("Isi dari atas ke bawah: proyek & unit, data konsumen, harga & cara bayar, lalu "
                                     "jadwal pembayaran. Kolom bertanda * wajib diisi.")),
                 pada("penjualan.keranjang", QStringLiteral("Keranjang"),
                      QStringLiteral("Setiap penjualan yang sedang diisi ada di sini, seperti keranjang belanja. Klik "
                                     "untuk pindah ke penjualan lain; tanda merah berarti datanya belum lengkap.")),
                 pada("penjualan.kirim", QStringLiteral("Simpan & kirim"),
                      QStringLiteral("Isian tersimpan otomatis sebagai draf, jadi aman bila aplikasi tertutup. Klik "
                                     "Kirim Semua bila semua penjualan sudah lengkap.")),
                 tombolPanduan(),
             });

    // Writes its own "tabel" step instead of using tabelUrut(), because ticking drafts to send or
    // delete has to be explained as well; it therefore mentions sorting itself.
    t.tambah("draf", {
                         pembuka(QStringLiteral("Draf Penjualan"),
                                 QStringLiteral("Penjualan yang belum terkirim (mis. internet mati atau belum lengkap) "
                                                "tersimpan di sini.")),
                         pada("tabel", QStringLiteral("Daftar draf"),
                              QStringLiteral("Klik draf untuk melanjutkan. Centang beberapa untuk dikirim atau dihapus "
                                             "sekaligus. Judul kolom bisa diklik untuk mengurutkan.")),
                         tombolPanduan(),
                     });

    // The number in this title, and those of the three pages that follow, match the menu order
    // given in nav: Data Booking 2, Booking Fee 3, Kontrak 4, Pembayaran 5. If the order changes,
    // the titles and both texts of nav change together.
    t.tambah("booking",
             {
                 pembuka(QStringLiteral("Langkah 2 · Data Booking"),
                         QStringLiteral("Semua booking proyek beserta statusnya. Di sini kamu bisa mencari booking, "
                                        "melihat jadwal bayar, dan dokumennya.")),
                 filter(),
                 pada("ringkasan", QStringLiteral("Ringkasan"),
                      QStringLiteral("Jumlah booking per status untuk periode & filter yang dipilih.")),
                 pada("tabel", QStringLiteral("Daftar booking"),
                      QStringLiteral("Klik judul kolom untuk mengurutkan; klik baris untuk membuka rincian booking "
                                     "(konsumen, unit, jadwal bayar). Di rincian ada tombol Cetak SPR dan Simpan PDF "
                                     "untuk Surat Pesanan ukuran A4.")),
                 muatUlang(),
                 tombolPanduan(),
             });

    // Has no "ringkasan" step; the tab step comes before the table step, since receiving a fee and
    // printing its receipt happen on different tabs.
    t.tambah("bookingFee",
             {
                 pembuka(QStringLiteral("Langkah 3 · Booking Fee"),
                         QStringLiteral("Mencatat tanda jadi (booking fee) yang sudah dibayar konsumen dan mencetak "
                                        "kwitansinya.")),
                 filter(),
                 pada("bf.tab", QStringLiteral("Menunggu & Sudah Diterima"),
                      QStringLiteral("Menunggu Pembayaran = booking yang booking fee-nya belum lunas. Sudah Diterima = "
                                     "riwayat penerimaan beserta kwitansinya.")),
                 pada("tabel", QStringLiteral("Terima & cetak kwitansi"),
                      QStringLiteral("Klik Terima pada booking, isi rekening & metode bayar, lalu Simpan Penerimaan. "
                                     "Kwitansi bisa dicetak atau diunduh PDF dari tab Sudah Diterima.")),
                 muatUlang(),
                 tombolPanduan(),
             });

    // The table needs no more than sorting explained, so tabelUrut() serves; how a contract is
    // made from a booking is told in the tab step.
    t.tambah("kontrak",
             {
                 pembuka(QStringLiteral("Langkah 4 · Kontrak"),
                         QStringLiteral("Membuat kontrak penjualan (PPJB) dari booking, dan melihat kontrak yang sudah "
                                        "ada.")),
                 filter(),
                 pada("kontrak.tab", QStringLiteral("Daftar Kontrak & Booking Siap Kontrak"),
                      QStringLiteral("Booking Siap Kontrak = booking yang belum dibuatkan kontrak. Klik barisnya untuk "
                                     "melihat jadwal bayar lalu buat kontraknya. Daftar Kontrak = kontrak yang sudah "
                                     "ada.")),
                 pada("ringkasan", QStringLiteral("Ringkasan"),
                      QStringLiteral("Jumlah & nilai kontrak sesuai proyek dan periode yang dipilih.")),
                 tabelUrut(),
                 muatUlang(),
                 tombolPanduan(),
             });

    // The same order of steps as "bookingFee". The table step explains how to find a contract
    // first, because instalments are ticked only after one is opened.
    t.tambah("bayar",
             {
                 pembuka(QStringLiteral("Langkah 5 · Pembayaran"),
                         QStringLiteral("Mencatat pembayaran konsumen: uang muka, angsuran, dan termin lainnya, lalu "
                                        "mencetak kwitansinya.")),
                 filter(),
                 pada("bayar.tab", QStringLiteral("Bayar Tagihan & Riwayat"),
                      QStringLiteral("Bayar Tagihan = cari kontrak lalu catat pembayarannya. Riwayat Pembayaran = "
                                     "semua pembayaran yang sudah dicatat pada periode terpilih, beserta "
                                     "kwitansinya.")),
                 pada("tabel", QStringLiteral("Pilih kontrak"),
                      QStringLiteral("Ketik nama konsumen, blok, atau no. kontrak di kolom Cari, lalu klik kontraknya "
                                     "untuk melihat tagihan, mencentang termin yang dibayar, dan menyimpan "
                                     "pembayaran. Judul kolom bisa diklik untuk mengurutkan.")),
                 muatUlang(),
                 tombolPanduan(),
             });

    // The same targets in the same order as "booking"; only the texts differ. The "ringkasan" step
    // is written per page and not shared, because what a click on a box does depends on the page.
    t.tambah("kpr",
             {
                 pembuka(QStringLiteral("Proses KPR"),
                         QStringLiteral("Memantau proses KPR tiap unit: BI checking, berkas lengkap, wawancara, SP3K, "
                                        "sampai akad.")),
                 filter(),
                 pada("ringkasan", QStringLiteral("Ringkasan"),
                      QStringLiteral("Jumlah unit per status. Klik kotaknya untuk menampilkan unit dengan status itu "
                                     "saja.")),
                 pada("tabel", QStringLiteral("Daftar unit KPR"),
                      QStringLiteral("Titik-titik menunjukkan tahap yang sudah selesai; oranye = terlambat dari "
                                     "target. Klik baris untuk melihat rincian dan meng-update tahap.")),
                 muatUlang(),
                 tombolPanduan(),
             });

    // No step here has an isiSempit, so the hint about Shift and scroll is shown in a narrow
    // window too.
    t.tambah("legal",
             {
                 pembuka(QStringLiteral("Legalitas Unit"),
                         QStringLiteral("Semua dokumen legal tiap unit (IMB, sertifikat, AJB, PPJB, dll.) dalam satu "
                                        "tabel.")),
                 filter(),
                 pada("ringkasan", QStringLiteral("Ringkasan"),
                      QStringLiteral("Klik kotak untuk menyaring. Pilih satu jenis dokumen di Filter untuk melihat "
                                     "angka dokumen itu saja.")),
                 pada("tabel", QStringLiteral("Isi dokumen langsung dari tabel"),
                      QStringLiteral("Setiap kolom = satu jenis dokumen. ✓ hijau = tersedia, ↻ = proses, + Isi = "
                                     "belum ada. Klik selnya untuk mengisi atau mengubah. Centang beberapa unit untuk "
                                     "ubah sekaligus. Geser ke samping dengan Shift + scroll.")),
                 muatUlang(),
                 tombolPanduan(),
             });

    // "teknik.rekap" has the page's prefix because it is found on this page only, while
    // "ringkasan" and "tabel" are names that many pages use.
    t.tambah("teknik",
             {
                 pembuka(QStringLiteral("Teknik"),
                         QStringLiteral("Progres pembangunan tiap unit dan item pekerjaannya, per SPK atau per unit.")),
                 filter(),
                 pada("ringkasan", QStringLiteral("Ringkasan"),
                      QStringLiteral("Jumlah unit per status pembangunan. Klik kotak untuk menyaring, mis. unit yang "
                                     "belum update ≥ 30 hari.")),
                 pada("teknik.rekap", QStringLiteral("Rekap per Pekerjaan"),
                      QStringLiteral("Rata-rata progres tiap item pekerjaan, untuk melihat pekerjaan yang tertinggal. "
                                     "Klik untuk membuka.")),
                 pada("tabel", QStringLiteral("Daftar SPK / unit"),
                      QStringLiteral("Klik SPK untuk melihat unitnya, lalu klik unit untuk rincian pekerjaannya. "
                                     "Ganti tampilan Per SPK / Per unit di Filter.")),
                 muatUlang(),
                 tombolPanduan(),
             });

    // Follows the order of "kontrak": tabs, summary, sorting, reload.
    t.tambah("titipan",
             {
                 pembuka(QStringLiteral("Pembayaran Titipan"),
                         QStringLiteral("Uang titipan konsumen di luar harga jual (ROW, biaya pinggir, gang, "
                                        "administrasi), dicicil per termin sesuai kontrak. Di sini sisa titipan tiap "
                                        "kontrak dibayar dan kuitansinya dicetak.")),
                 filter(),
                 pada("titipan.tab", QStringLiteral("Tagihan & riwayat"),
                      QStringLiteral("Tagihan Titipan: kontrak yang masih punya sisa titipan — klik untuk melihat "
                                     "termin, atau Bayar. Riwayat Pembayaran: titipan yang sudah diterima, dengan "
                                     "tombol cetak & unduh kuitansi.")),
                 pada("ringkasan", QStringLiteral("Ringkasan"),
                      QStringLiteral("Total titipan, yang sudah dibayar, dan sisanya untuk kontrak yang tampil.")),
                 tabelUrut(),
                 muatUlang(),
                 tombolPanduan(),
             });

    // A variable for the same reason as nav: the narrow text must be set before the list of "unit"
    // copies the step.
    LangkahPanduan tambahUnit =
        pada("unit.tambah", QStringLiteral("Tambah & ubah unit"),
             QStringLiteral("Klik Tambah Unit untuk unit baru. Untuk mengubah, klik unitnya lalu Ubah Data. Perubahan "
                            "langsung tersimpan di Kavera."));
    // The narrow text says to tap "+", where the normal one names the Tambah Unit button. The
    // warning that changes are saved at once stands in both and should stay in both.
    tambahUnit.isiSempit = QStringLiteral("Ketuk + untuk menambah unit baru. Untuk mengubah, ketuk unitnya lalu Ubah "
                                          "Data. Perubahan langsung tersimpan di Kavera.");
    // Eight steps in either width, as none is desktopSaja; in a narrow window only the body of the
    // tambahUnit step changes.
    t.tambah("unit",
             {
                 pembuka(QStringLiteral("Ketersediaan Unit"),
                         QStringLiteral("Master data unit tiap proyek: status stok (Open = masih tersedia, Reservasi, "
                                        "Booking, Terjual), harga, luas, dan LOT. Dari sini juga unit baru "
                                        "ditambahkan dan data unit diubah.")),
                 filter(),
                 pada("ringkasan", QStringLiteral("Ringkasan stok"),
                      QStringLiteral("Jumlah unit per status dan nilai stok yang masih tersedia. Klik kotak status "
                                     "untuk menyaring tabel.")),
                 pada("unit.tampilan", QStringLiteral("Tabel atau peta blok"),
                      QStringLiteral("Tabel: daftar lengkap yang bisa diurutkan per kolom. Peta blok: semua blok per "
                                     "cluster dalam kotak berwarna status, untuk melihat sekilas blok mana yang masih "
                                     "kosong.")),
                 tabelUrut(),
                 tambahUnit,
                 muatUlang(),
                 tombolPanduan(),
             });

    // Here the key is "laporan" but the targets begin with "laporanTim.", so look for both when
    // renaming. The page has no table step.
    t.tambah("laporan",
             {
                 pembuka(QStringLiteral("Laporan Tim"),
                         QStringLiteral("Melihat kerja tiap bagian hari ini: apa yang sudah dan belum "
                                        "ditindaklanjuti.")),
                 filter(),
                 pada("laporanTim.bagian", QStringLiteral("Kartu tiap bagian"),
                      QStringLiteral("Satu kartu per tugas (kasir, admin KPR, penjualan, legal). Klik kartu untuk "
                                     "melihat daftar unitnya dan siapa yang mengerjakan.")),
                 pada("laporanTim.aktivitas", QStringLiteral("Aktivitas tim"),
                      QStringLiteral("Jumlah aktivitas tiap orang hari ini di aplikasi.")),
                 muatUlang(),
                 tombolPanduan(),
             });

    // The filter step comes fourth, after the choice of report and the status cards, and there is
    // no reload step.
    t.tambah("mikro",
             {
                 pembuka(QStringLiteral("Laporan Mikro/Makro"),
                         QStringLiteral("Rekap unit menurut progres bangunan dan status KPR, sama dengan Monitoring "
                                        "Akad di dashboard.")),
                 pada("mikro.tab", QStringLiteral("Pilih laporan"),
                      QStringLiteral("Mikro = progres 80–100%, Makro = 1–70%, Non Lot = terjual tapi belum ber-LOT, "
                                     "Stock = belum terjual, Akad = sudah akad.")),
                 pada("ringkasan", QStringLiteral("Kartu status"),
                      QStringLiteral("Klik kartu untuk menyaring status KPR (SP3K, berkas belum lengkap, dll.). Klik "
                                     "Jumlah untuk kembali ke semua.")),
                 filter(),
                 pada("mikro.alat", QStringLiteral("Kolom, dokumen legal & Excel"),
                      QStringLiteral("Kolom = pilih kolom yang tampil. Dokumen Legal = tampilkan kolom IMB, "
                                     "sertifikat, dll. Excel = simpan semua unit hasil filter ke file .xlsx.")),
                 tabelUrut(),
                 tombolPanduan(),
             });

    // Writes its own table step, since a click on a number opens the list of units, which
    // tabelUrut() does not mention.
    t.tambah("rekap", {
                          pembuka(QStringLiteral("Rekap Penjualan"),
                                  QStringLiteral("Jumlah booking, kontrak, akad, dan batal per bulan.")),
                          filter(),
                          pada("tabel", QStringLiteral("Rekap per bulan"),
                               QStringLiteral("Klik angka untuk melihat daftar unitnya. Judul kolom bisa diklik untuk "
                                              "mengurutkan.")),
                          muatUlang(),
                          tombolPanduan(),
                      });

    // The shortest list: the opening step carries the whole explanation, and only the closing step
    // has a target.
    t.tambah("atur",
             {
                 pembuka(QStringLiteral("Pengaturan Peran (khusus IT)"),
                         QStringLiteral("Atur menu, kartu tugas, dan jabatan untuk tiap peran. Perubahan berlaku ke "
                                        "semua perangkat setelah Terapkan.")),
                 tombolPanduan(),
             });

    // The last page added, and so the last key in kunci().
    t.tambah("log", {
                        pembuka(QStringLiteral("Log Aktivitas (khusus IT)"),
                                QStringLiteral("Catatan siapa melakukan apa di aplikasi ini, per hari.")),
                        filter(),
                        pada("ringkasan", QStringLiteral("Ringkasan"),
                             QStringLiteral("Total aktivitas, pengguna aktif, tindak lanjut, dan input data.")),
                        tabelUrut(),
                        tombolPanduan(),
                    });

    return t;
}

// Built on the first call and kept until the program ends. C++ makes the initialisation of a local
// static thread-safe, and since the table is const afterwards, references into it stay valid.
const Tabel &tabel()
{
    static const Tabel t = buatTabel();
    return t;
}

} // namespace

namespace isi_panduan {

// The page keys in the order they were added, from "beranda" to "log".
const QStringList &kunci()
{
    return tabel().kunci;
}

// All steps of a page, whatever the window width, with the normal text in isi. An unknown key is
// no error and gives an empty list.
const QList<LangkahPanduan> &langkah(const QString &kunci)
{
    // Static because the function returns a reference: a local or temporary empty list would be
    // gone by the time the caller read it.
    static const QList<LangkahPanduan> kosong;
    // constFind() adds nothing for an unknown key. The parameter hides the function kunci() within
    // this body.
    const auto it = tabel().langkah.constFind(kunci);
    return it == tabel().langkah.cend() ? kosong : *it;
}

// The steps to show, in table order. With `sempit` false the list equals langkah(); an unknown key
// gives an empty list here too.
QList<LangkahPanduan> langkahTampil(const QString &kunci, bool sempit)
{
    QList<LangkahPanduan> hasil;
    for (const LangkahPanduan &l : langkah(kunci)) {
        // Skipped before the copy is made, so no gap is left: for "beranda" the step after nav is
        // then "beranda.utama".
        if (sempit && l.desktopSaja)
            continue;
        // The table is shared by all callers, so the text is swapped in a copy; the next call for
        // a wide window still finds the normal text.
        LangkahPanduan salinan = l;
        // A step without a narrow text keeps the normal one. Title and target stay the same, and
        // the text to show is in isi either way.
        if (sempit && l.isiSempit)
            salinan.isi = *l.isiSempit;
        hasil.append(std::move(salinan));
    }
    return hasil;
}

} // namespace isi_panduan

} // namespace lotwise
