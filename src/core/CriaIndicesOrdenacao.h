#pragma once
// Sort indexes for a record set that has none: an ascending and a descending index on each
// field, in field order. The active index is left as it is.
namespace plat {
class RecordSet;
}

void CriaIndicesOrdenacao(plat::RecordSet& cds);
