#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lotwise {

// The facilities every unit gets (drain, electricity meter, water, road). Kavera keeps each as
// a legal paper of a document type named SALURAN, KWH, AIR or JALAN.
enum class JenisFasilitas { saluran, kwh, air, jalan };

namespace fasilitas {
// Every kind in its order.
const QList<JenisFasilitas> &semua();
// The document-type name of the kind: "SALURAN", "KWH", "AIR", "JALAN".
QString kode(JenisFasilitas jenis);
// "Saluran", "KWH Listrik", "Air", "Jalan".
QString label(JenisFasilitas jenis);
// The kind whose kode equals the name trimmed and upper-cased, exactly; none otherwise
// (" kwh " gives kwh, "KWH LISTRIK" none).
std::optional<JenisFasilitas> dari(const QString &nama);
} // namespace fasilitas

} // namespace lotwise
