/*
 * Writes a view as an XML file. The symbols and routes are gathered first, each followed directly
 * by its own ports; then each element writes itself into one Diagram element. The file is opened
 * only once all of them have succeeded, so an earlier failure leaves an existing file as it was.
 */
#include "ZemHostPorts.h"
#include "ZemHostText.h"
#include "ZemHostXml.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvXMLElementInfos.h"

#include <fstream>

namespace {

HRESULT CollectElements(const ZemIOrvSymbolSet_var& view, ZemList<ZemIOrvXMLElementInfos_var>& elements)
{
    ZemListValZemBaseUnknown_var owners;
    if (!view || FAILED(view->GetSymbols(owners, true)) || FAILED(view->GetRoutes(owners))) return E_INVALIDARG;
    for (const ZemBaseUnknown_var& owner : owners) {
        elements.Append(owner);
        for (const ZemIOrvPort_var& port : ZemHost::PortsOf(owner)) elements.Append(port);
    }
    return S_OK;
}

} // namespace

HRESULT ZemHost::ExportView(const ZemBaseUnknown_var& view, double svgHeight, const std::filesystem::path& file)
{
    if (!NamesAFile(file)) return E_FAIL;
    // Every y is counted down from the height, and would be written as a number that no reader takes.
    if (!std::isfinite(svgHeight)) return E_INVALIDARG;
    ZemList<ZemIOrvXMLElementInfos_var> elements;
    if (const HRESULT result = CollectElements(view, elements); FAILED(result)) return result;

    const ZemIDOMDocument_var document = CreateXmlDocument();
    ZemIDOMElement_var diagram;
    document->CreateElement("Diagram", diagram);
    document->AppendChild(diagram);
    for (const ZemIOrvXMLElementInfos_var& element : elements)
        if (const HRESULT result = element->WriteXMLElement(diagram, document, svgHeight); FAILED(result))
            return result;

    std::ofstream out{file};
    // The flush brings out a write error, such as a full disk, before the stream is tested. A file
    // that could not be opened ends in E_FAIL here too.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << TextOf(document) << std::flush;
    return out ? S_OK : E_FAIL;
}
