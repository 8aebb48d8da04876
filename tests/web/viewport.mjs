export default { name: 'viewport', run: async () => { throw new Error('not yet'); } };
