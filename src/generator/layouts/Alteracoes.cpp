/*
 * Defines the alteration and publication-declaration layouts as global DefinicaoLayout values,
 * each a name and an ordered field list. The two movement layouts share a prefix of common and
 * budget-place fields, built by one helper that then appends their own fields. The two
 * declarations come from one helper that differs only in two field names.
 */
#include "generator/layouts/Alteracoes.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// The appropriation's place in the budget, as both movement layouts begin it.
std::vector<CampoLayout> movimento(const std::vector<CampoLayout>& proprios) {
    // Both type arguments to comuns are Texto, unlike AlteracoesLeis, which passes Inteiro first;
    // the six place codes follow whatever comuns returns.
    std::vector<CampoLayout> campos = comuns(T::Texto, T::Texto,
                                             {{"CodOrgao", T::Texto, 2},
                                              {"CodUndOrcamentaria", T::Texto, 4},
                                              {"CodFuncao", T::Texto, 2},
                                              {"CodSubFuncao", T::Texto, 3},
                                              {"CodPrograma", T::Texto, 4},
                                              {"CodProjAtividade", T::Texto, 4}});
    // The layout's own fields go after the place codes, so field order in the file is common
    // fields, then place, then these.
    campos.insert(campos.end(), proprios.begin(), proprios.end());
    return campos;
}

// The declaration of one report ("RGF" or "RREO"): only its place and date are named after it.
std::vector<CampoLayout> declaracao(const char* local, const char* data) {
    // Does not call comuns: the seven fields are listed whole, with Bimestre as an integer and a
    // free text of up to 31000 characters first.
    return {{"Texto", T::Texto, 31000},  {local, T::Texto, 255},
            {data, T::Texto, 10},        {"CodUndGestora", T::Texto, 14},
            {"Bimestre", T::Inteiro, 0}, {"Exercicio", T::Texto, 4},
            {"CodigoUA", T::Texto, 4}};
}

}  // namespace

// Passes Inteiro as the first type to comuns, which the header notes makes Bimestre an integer
// here.
const DefinicaoLayout AlteracoesLeis{"AlteracoesLeis",
                                     comuns(T::Inteiro, T::Texto,
                                            {{"NumDocumentoAlteracao", T::Texto, 20},
                                             {"DataDocumentoAlteracao", T::Texto, 10},
                                             {"DataPublicacaoDocumentoAlteracao", T::Texto, 10},
                                             {"LeiAlterada", T::Texto, 1},
                                             {"NumLeiAlterada", T::Texto, 20},
                                             {"DescricaoAlteracao", T::Texto, 2000}})};

// Keeps the expense code, the document and the authorising law, each with its own dates, and a
// value of up to 17 characters.
const DefinicaoLayout AlteracaoOrcamentaria{"AlteracaoOrcamentaria",
                                            movimento({{"CodContaDespesa", T::Texto, 17},
                                                       {"CodRecVinculado", T::Texto, 9},
                                                       {"DocumentoAlteracao", T::Texto, 1},
                                                       {"NumDocAlteracao", T::Texto, 20},
                                                       {"DataDocAlteracao", T::Texto, 10},
                                                       {"DataPubDocAlteracao", T::Texto, 10},
                                                       {"NumLeiAutorizacao", T::Texto, 20},
                                                       {"DataLeiAutorizacao", T::Texto, 10},
                                                       {"DataPubLeiAutorizacao", T::Texto, 10},
                                                       {"NumAlteracao", T::Texto, 5},
                                                       {"TipoAlteracao", T::Texto, 2},
                                                       {"ValorAlteracao", T::Texto, 17}})};

// The older movement layout: a CodRubrica instead of the expense code, no authorising law, and a
// value allowed 20 characters rather than 17.
const DefinicaoLayout AlteracaoDotacao{"AlteracaoDotacao",
                                       movimento({{"CodRubrica", T::Texto, 17},
                                                  {"CodRecVinculado", T::Texto, 9},
                                                  {"NumDocumento", T::Texto, 5},
                                                  {"DataDocumento", T::Texto, 10},
                                                  {"DataAlteracao", T::Texto, 10},
                                                  {"NumAlteracao", T::Texto, 5},
                                                  {"TipoAlteracao", T::Texto, 2},
                                                  {"ValorAlteracao", T::Texto, 20}})};

// Same fields as the RREO declaration apart from the place and date names.
const DefinicaoLayout DeclaracaoPublicacaoRGF{
    "DeclaracaoPublicacaoRGF",
    declaracao("LocalDeclaracaoPublicacaoRGF", "DataDeclaracaoPublicacaoRGF")};

// Same shape as the RGF layout above, built by the same helper.
const DefinicaoLayout DeclaracaoPublicacaoRREO{
    "DeclaracaoPublicacaoRREO",
    declaracao("LocalDeclaracaoPublicacaoRREO", "DataDeclaracaoPublicacaoRREO")};

}  // namespace layouts
