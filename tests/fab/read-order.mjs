// Reads a fab order as a fab house's tools would, for the unit tests: every
// member of the zip through the tracespace readers (gerber-parser for its
// warnings and errors, gerber-to-svg for its picture, whats-that-gerber for
// the layer its name says), the whole order through pcb-stackup, and the job
// file through JSON.parse. Prints what they found, one fact a line, words
// separated by tabs:
//   member NAME TYPE SIDE OBJECTS WARNINGS ERRORS SVG   (a Gerber or drill file)
//   board LEFT BOTTOM WIDTH HEIGHT UNITS CLIPPED OUTLINE (the stackup, in um)
//   job KEY VALUE                                       (the job file's fields)
//   jobfile PATH FUNCTION POLARITY                      (its FilesAttributes)
//
//   node read-order.mjs ORDER.zip
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { unzipSync, strFromU8 } from 'fflate';

const require = createRequire(import.meta.url);
const gerberParser = require('gerber-parser');
const gerberToSvg = require('gerber-to-svg');
const pcbStackup = require('pcb-stackup');
const whatsThatGerber = require('whats-that-gerber');

function parse(text, filetype) {
  return new Promise((resolve) => {
    const found = { warnings: [], errors: [], objects: 0 };
    const parser = gerberParser(filetype ? { filetype } : {});
    parser.on('warning', (w) => found.warnings.push(`${w.line}: ${w.message}`));
    parser.on('error', (e) => found.errors.push(String(e.message || e)));
    parser.on('data', () => found.objects++);
    parser.on('end', () => resolve(found));
    parser.on('finish', () => resolve(found));
    parser.write(text);
    parser.end();
  });
}

// The picture, with the plotter's warnings (an aperture never defined, a
// region left open ...).
function render(text, found) {
  return new Promise((resolve) => {
    const converter = gerberToSvg(text, { id: 'layer' },
      (error, svg) => resolve(error ? `error: ${error.message}` : svg));
    converter.on('warning', (w) => found.warnings.push(`${w.line}: ${w.message}`));
  });
}

const zipped = unzipSync(new Uint8Array(fs.readFileSync(process.argv[2])));
const names = Object.keys(zipped);
const kinds = whatsThatGerber(names);
const members = [];
for (const name of names) {
  const text = strFromU8(zipped[name]);
  const member = { name, type: kinds[name].type, side: kinds[name].side };
  if (!name.endsWith('.gbrjob')) {
    const drill = kinds[name].type === 'drill';
    Object.assign(member, await parse(text, drill ? 'drill' : 'gerber'));
    const svg = await render(text, member);
    member.svg = svg.startsWith('<svg') ? 'ok' : svg;
  }
  members.push(member);
}
const layers = names.filter((n) => !n.endsWith('.gbrjob'))
  .map((filename) => ({ filename, gerber: strFromU8(zipped[filename]) }));
const stackup = await pcbStackup(layers, { id: 'order' });
const lines = [];
for (const m of members.filter((m) => m.svg)) {
  lines.push(['member', m.name, m.type, m.side, m.objects, m.warnings.length, m.errors.length, m.svg]);
  for (const w of [...m.warnings, ...m.errors]) lines.push(['problem', m.name, w]);
}
lines.push(['board', ...stackup.top.viewBox, stackup.top.units, /clip-path/.test(stackup.top.svg),
  Boolean(stackup.layers.find((l) => l.type === 'outline'))]);
for (const name of names.filter((n) => n.endsWith('.gbrjob'))) {
  let job;
  try {
    job = JSON.parse(strFromU8(zipped[name]));
  } catch (error) {
    lines.push(['job', 'invalid', String(error.message)]);
    continue;
  }
  const software = job.Header?.GenerationSoftware ?? {};
  const specs = job.GeneralSpecs ?? {};
  lines.push(['job', 'Vendor', software.Vendor], ['job', 'Application', software.Application],
    ['job', 'Version', software.Version], ['job', 'CreationDate', job.Header?.CreationDate],
    ['job', 'Name', specs.ProjectId?.Name], ['job', 'SizeX', specs.Size?.X],
    ['job', 'SizeY', specs.Size?.Y], ['job', 'LayerNumber', specs.LayerNumber],
    ['job', 'Finish', specs.Finish]);
  for (const f of job.FilesAttributes ?? []) lines.push(['jobfile', f.Path, f.FileFunction, f.FilePolarity]);
}
console.log(lines.map((l) => l.join('\t')).join('\n'));
