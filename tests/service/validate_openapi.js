// Validates an OpenAPI description against the OpenAPI 3 schema and resolves its
// references; prints every finding and exits non-zero when there is one.
const SwaggerParser = require("@apidevtools/swagger-parser");
SwaggerParser.validate(process.argv[2]).then(
  (api) => console.log(`valid: ${api.info.title}, ${Object.keys(api.paths).length} paths`),
  (err) => { console.error(err.message); process.exit(1); });
