#pragma once
// The statements of the permanent-asset files: one row per movement of kind A, B or R of the
// asset register, with its department's entity and unit and the commitment of the asset's
// first link. No entity condition (the files list every entity's assets); ordered by entity
// and movement.
#include <QString>

namespace ativo {

// Every movement (the register of the initial budget).
QString sqlAtivoPermanente();
// The movements from `dtini` to `dtfim` (DD.MM.YYYY, both included); raises
// plat::EConvertError when either is not such a date.
QString sqlAlteracoesAtivoPermanente(const QString& dtini, const QString& dtfim);
// The same movements as linked assets.
QString sqlBemVinculado(const QString& dtini, const QString& dtfim);

}  // namespace ativo
